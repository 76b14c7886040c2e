/*
 * Runs the sheet command in-process with its output and error text captured, against a local HTTP
 * server or an unused local port in place of the public spreadsheet service. Both streams belong
 * to the fixture and keep growing from run to run within a test, so a stream is cleared before
 * another run's text in it is judged.
 */
#include <sstream>

#include "dressing/CSVDownloader.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/SheetCommand.h"

namespace {
class SheetCommandTest : public ToolsTest {
  protected:
    void TearDown() override {
        // The base address is static and outlives the test, so it is put back here before another
        // test can inherit a local server's address.
        CSVDownloader::baseAddress = "https://docs.google.com";
        ToolsTest::TearDown();
    }
    int Run(const std::vector<std::string>& args) { return SheetCommand::Run(args, out, err); }
    std::ostringstream out, err;
};
}  // namespace

TEST_F(SheetCommandTest, PrintsEachRowOfTheTabAsAJsonLine) {
    LocalHttpServer server;
    server.Serve("/spreadsheets/d/levels/export", {200, "level,bands\n1,9\r\n2,\"12\"", "", false});
    // This base ends in a slash and the later one does not; the target checked below starts with a
    // single slash, so the command must not double it.
    ASSERT_EQ(Run({"levels", "7", "--base", server.Base() + "/"}), 0) << err.str();
    EXPECT_EQ(out.str(), "{\"bands\":\"9\",\"level\":\"1\"}\n{\"bands\":\"12\",\"level\":\"2\"}\n");
    EXPECT_EQ(server.Targets().back(), "/spreadsheets/d/levels/export?format=csv&gid=7");

    out.str("");
    server.Serve("/spreadsheets/d/latin/export", {200, "name\nAnn\xE9", "", false});
    ASSERT_EQ(Run({"latin", "0", "--base", server.Base()}), 0) << err.str();
    EXPECT_EQ(out.str(), "{\"name\":\"Ann\xEF\xBF\xBD\"}\n") << "a byte that is not UTF-8 is replaced";
}

TEST_F(SheetCommandTest, ANetworkFailureAndBadUsageAreReportedWithTheirStatus) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(UnusedLocalPort());
    EXPECT_EQ(Run({"levels", "7", "--base", refused}), 1);
    EXPECT_NE(err.str().find("...Download Error: "), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    // One case each for a missing tab number, a tab number that is not numeric and an unknown
    // option.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"levels"}, {"levels", "seven"}, {"levels", "7", "--colour", "x"}}) {
        err.str("");
        EXPECT_EQ(Run(bad), 2);
        EXPECT_NE(err.str().find("sheet SHEET_ID GID"), std::string::npos) << "the usage is shown";
    }
}
