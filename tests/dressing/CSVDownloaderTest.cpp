/*
 * Runs the sheet download as a coroutine against a small web server on this machine, using the
 * real curl service. The download reports through a callback, which the fixture stores together
 * with a call count; the tests step frames until that count moves. The last test swaps in a
 * scripted service, so that a request can be caught while it is still open.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "dressing/CSVDownloader.h"
#include "platform/backend/desktop/CurlWebService.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace {
class CSVDownloaderTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The service that was installed before is kept and put back in TearDown.
        previous = WebService::Install(std::make_unique<CurlWebService>());
        runner = Make("Runner")->AddComponent<Behaviour>();
        CSVDownloader::baseAddress = server.Base();
    }
    void TearDown() override {
        CSVDownloader::baseAddress = "https://docs.google.com";
        WebService::Install(std::move(previous));
        EngineTest::TearDown();
    }
    // The callback writes into the fixture, so the fixture has to outlive the routine.
    Coroutine Start(const std::string& sheet, int gid) {
        return runner->StartCoroutine(
            CSVDownloader::DownloadData(sheet, gid, [this](std::optional<std::string> text) {
                ++calls;
                result = std::move(text);
            }));
    }
    // Runs the download to its end, stepping frames while the local server answers.
    void Download(const std::string& sheet, int gid) {
        Start(sheet, gid);
        RunUntilCalled();
    }
    void RunUntilCalled() {
        // Each round runs a frame and sleeps a millisecond, giving the server real time to answer.
        // After 5000 rounds it gives up, and the assertion fails instead of the test hanging. The
        // loop only waits while calls is 0, so a second download in one test must reset the count
        // first.
        for (int i = 0; i < 5000 && calls == 0; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(calls, 1);
    }

    std::unique_ptr<WebService> previous;
    LocalHttpServer server;
    Behaviour* runner = nullptr;
    int calls = 0;
    std::optional<std::string> result;
};
}  // namespace

TEST_F(CSVDownloaderTest, FetchesTheTabsExportAddressAfterOneFrame) {
    server.Serve("/spreadsheets/d/1AbC-x_9/export", {200, "name,score\nAnn,5", "", false});
    Start("1AbC-x_9", 12);
    // StartCoroutine runs the routine up to its first wait, and nothing may have been logged by
    // then.
    EXPECT_EQ(log->Count(LogLevel::Info, "Starting Download..."), 0) << "the first step only waits a frame";
    RunUntilCalled();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, "name,score\nAnn,5");
    EXPECT_EQ(server.Targets().back(), "/spreadsheets/d/1AbC-x_9/export?format=csv&gid=12");
    EXPECT_EQ(log->Count(LogLevel::Info, "Starting Download..."), 1);
}

TEST_F(CSVDownloaderTest, AnErrorStatusPassesItsBodyOnAndANetworkFailureGivesNothing) {
    server.Serve("/spreadsheets/d/missing/export", {404, "<p>Sorry</p>", "", false});
    Download("missing", 0);
    // A 404 is still an answer: its body reaches the callback and no download error is logged.
    EXPECT_EQ(result, std::optional<std::string>("<p>Sorry</p>"));
    EXPECT_EQ(log->CountContaining(LogLevel::Info, "...Download Error: "), 0);

    calls = 0;
    // Nothing listens on this port, so the connection itself fails and the callback gets an empty
    // optional.
    CSVDownloader::baseAddress = "http://127.0.0.1:" + std::to_string(UnusedLocalPort());
    Download("any", 1);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(log->CountContaining(LogLevel::Info, "...Download Error: "), 1);
}

TEST_F(CSVDownloaderTest, NoSheetIdChangesTheHostPathOrQuery) {
    Download("../x?gid=9&format=html#@evil.example/", -3);
    // Dots, slashes and query signs in the id arrive percent-encoded, so the id stays one path
    // segment and the real query is still the one at the end. The negative tab number passes
    // through unchanged.
    EXPECT_EQ(server.Targets().back(),
              "/spreadsheets/d/%2E%2E%2Fx%3Fgid%3D9%26format%3Dhtml%23%40evil%2Eexample%2F/"
              "export?format=csv&gid=-3");
    EXPECT_EQ(CSVDownloader::ExportAddress("..", 0),
              server.Base() + "/spreadsheets/d/%2E%2E/export?format=csv&gid=0");
}

TEST_F(CSVDownloaderTest, StoppingTheRoutineReleasesTheRequest) {
    auto scripted = std::make_unique<ScriptedWebService>();
    ScriptedWebService* service = scripted.get();
    // This replaces the curl service; the service from before the test is still held in previous.
    WebService::Install(std::move(scripted));
    service->Answer(CSVDownloader::ExportAddress("slow", 1), {{false, "", 200, "a,b"}, 1000});
    Coroutine routine = Start("slow", 1);
    Frames(3);
    // Proves that a request is open, so the 0 after stopping means it was released and not that it
    // never began.
    ASSERT_EQ(*service->live, 1);
    runner->StopCoroutine(routine);
    EXPECT_EQ(*service->live, 0);
    Frames(3);
    EXPECT_EQ(calls, 0);
}
