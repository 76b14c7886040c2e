/*
 * Sends web requests through a CurlWebService to a small local HTTP server and checks how each
 * ending shows up in the request's error, status code and text. The fixture installs the curl
 * service for the length of a test and then restores the earlier one. Answers are registered
 * first, then each table row sends one request and polls it to its end, and last the paths the
 * server was asked for are counted.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/backend/desktop/CurlWebService.h"
#include "platform/services/WebRequest.h"
#include "tests/support/LocalHttpServer.h"

namespace {
// Polls the way a routine does once a frame, until the transfer ends (bounded, so a fault fails the test).
bool Finish(WebRequest& request) {
    request.SendWebRequest();
    for (int i = 0; i < 20000; ++i) {
        if (request.isDone()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

class WebRequestTest : public ::testing::Test {
  protected:
    // Install hands back the service it replaces, and TearDown needs it to put things back for
    // later tests.
    void SetUp() override { previous = WebService::Install(std::make_unique<CurlWebService>()); }
    void TearDown() override { WebService::Install(std::move(previous)); }
    std::unique_ptr<WebService> previous;
    LocalHttpServer server;
};
}  // namespace

TEST_F(WebRequestTest, StatusAndBodyComeBackAndOnlyTransferFailuresAreNetworkErrors) {
    server.Serve("/ok", {200, "name,score\nAnn,5\n", "", false});
    server.Serve("/gone", {404, "<html>no such sheet</html>", "", false});
    server.Serve("/big", {200, std::string(5000, 'x'), "", false});
    server.Serve("/stall", {200, "", "", true});
    server.Serve("/to-http", {200, "", server.Base() + "/ok", false});
    struct Case {
        std::string url;
        bool networkError;
        long code;
        std::string body;
        std::string errorPart;
    };
    const std::string refused = "http://127.0.0.1:" + std::to_string(UnusedLocalPort()) + "/ok";
    // A 404 is an answer like a 200 and keeps its body. The 5000-byte body breaks the 1000-byte
    // limit set below, so its 200 stays but the text is empty.
    const Case cases[] = {
        {server.Base() + "/ok", false, 200, "name,score\nAnn,5\n", ""},
        {server.Base() + "/gone", false, 404, "<html>no such sheet</html>", ""},
        {refused, true, 0, "", ""},
        {server.Base() + "/stall", true, 0, "", "timed out"},
        {server.Base() + "/big", true, 200, "", "larger than 1000 bytes"},
        {server.Base() + "/to-http", true, 302, "", ""},
        {"file:///etc/hostname", true, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = WebRequest::Get(c.url);
        // Only the stalled answer is meant to run out of time; the others keep the default limit, which a
        // loaded machine answering on loopback never reaches.
        if (c.errorPart == "timed out") request->limits.totalTimeoutSeconds = 0.3;
        request->limits.maxBodyBytes = 1000;
        EXPECT_FALSE(request->isDone()) << "nothing happens before it is sent";
        ASSERT_TRUE(Finish(*request));
        EXPECT_EQ(request->isNetworkError(), c.networkError) << request->error();
        EXPECT_EQ(request->isNetworkError(), !request->error().empty());
        EXPECT_EQ(request->responseCode(), c.code);
        EXPECT_EQ(request->text(), c.body);
        if (!c.errorPart.empty()) {
            EXPECT_NE(request->error().find(c.errorPart), std::string::npos) << request->error();
        }
    }
    // The first row asks for /ok once; following the redirect would make it 2.
    int okRequests = 0;
    for (const std::string& target : server.Targets()) okRequests += target == "/ok" ? 1 : 0;
    EXPECT_EQ(okRequests, 1) << "the redirect to plain http was not followed";
}
