// Web GET requests. Game code makes a WebRequest, sends it and polls isDone() once a frame (nothing
// blocks and nothing runs on another thread); the installed WebService carries the transfer out: libcurl
// on the desktop and in the headless game, the browser's fetch on the web, a scripted one in tests.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Bounds every transfer keeps, whatever the server does.
struct WebRequestLimits {
    // Seconds to wait for the connection.
    double connectTimeoutSeconds = 10;
    // Seconds for the whole transfer, redirects included.
    double totalTimeoutSeconds = 30;
    // A larger body fails the transfer instead of filling memory.
    size_t maxBodyBytes = 8u << 20;
};

// What a finished transfer produced.
struct WebResponse {
    // The transfer itself failed (no connection, name, transport, timeout, refused redirect, body too
    // large); an error status from the server is not a network error.
    bool networkError = false;
    // Why it failed, empty when it did not.
    std::string error;
    // The server's status code, 0 when none arrived.
    long responseCode = 0;
    // The response body as received, also for error statuses.
    std::string body;
};

// One transfer in flight; destroying it releases everything it holds, finished or not.
class WebTransfer {
  public:
    virtual ~WebTransfer() = default;
    // Lets the transfer advance without waiting; true once it has finished, and then response is final.
    virtual bool Poll() = 0;
    WebResponse response;
};

// Starts transfers.
class WebService {
  public:
    virtual ~WebService() = default;
    // Starts a GET of url within the limits.
    virtual std::unique_ptr<WebTransfer> Get(const std::string& url, const WebRequestLimits& limits) = 0;

    // Replaces the service and returns the previous one (null when none was installed yet).
    static std::unique_ptr<WebService> Install(std::unique_ptr<WebService> service);
    // Makes the service used when none is installed; a backend sets it while the program starts (the
    // desktop's libcurl).
    using Factory = std::unique_ptr<WebService> (*)();
    static void SetDefault(Factory make);
    // The installed service; on first use the default one, or one that fails every request.
    static WebService& Current();
};

// A GET request as game code uses it: made, sent, polled, read, released.
class WebRequest {
  public:
    // A request for url, not yet sent.
    static std::unique_ptr<WebRequest> Get(std::string url);

    // Starts the transfer on the installed service; a second call does nothing.
    void SendWebRequest();
    // True once the transfer has finished (polls it); false before it was sent.
    bool isDone();
    // The transfer failed at the network level.
    bool isNetworkError() const { return response_.networkError; }
    // Why it failed.
    const std::string& error() const { return response_.error; }
    long responseCode() const { return response_.responseCode; }
    // The body as text.
    const std::string& text() const { return response_.body; }
    const std::string& url() const { return url_; }

    WebRequestLimits limits;

  private:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}
    std::string url_;
    std::unique_ptr<WebTransfer> transfer_;
    WebResponse response_;
    bool done_ = false;
};

// Answers every request from a table, for tests: a response per address (else a network error "no route"),
// finished after a number of polls, with every address asked and the count of live transfers kept.
class ScriptedWebService : public WebService {
  public:
    struct Reply {
        WebResponse response;
        // Polls before the transfer finishes.
        int polls = 1;
    };
    std::unique_ptr<WebTransfer> Get(const std::string& url, const WebRequestLimits& limits) override;

    // Sets the reply for an address.
    void Answer(const std::string& url, Reply reply);
    // Every address asked, oldest first.
    std::vector<std::string> requested;
    // Transfers made and not yet released.
    std::shared_ptr<int> live = std::make_shared<int>(0);

  private:
    std::vector<std::pair<std::string, Reply>> replies_;
};
