/*
 * Carries GET requests to the installed service and brings responses back by polling.
 * SendWebRequest asks WebService::Current() for a transfer; isDone() polls it until it finishes,
 * then takes the response and releases the transfer. The fallback and scripted services answer
 * through transfers too, so callers follow the same path on failure.
 */
#include "platform/services/WebRequest.h"

namespace {
std::unique_ptr<WebService>& Installed() {
    static std::unique_ptr<WebService> service;
    return service;
}

WebService::Factory& DefaultFactory() {
    static WebService::Factory make = nullptr;
    return make;
}

// A transfer that has already finished with a fixed response.
class FinishedTransfer : public WebTransfer {
  public:
    explicit FinishedTransfer(WebResponse r) { response = std::move(r); }
    bool Poll() override { return true; }
};

// Without a service (the browser until the page installs its fetch), every request fails plainly.
class NoWebService : public WebService {
  public:
    std::unique_ptr<WebTransfer> Get(const std::string&, const WebRequestLimits&) override {
        WebResponse r;
        r.networkError = true;
        r.error = "web requests are not available";
        return std::make_unique<FinishedTransfer>(std::move(r));
    }
};

class ScriptedTransfer : public WebTransfer {
  public:
    ScriptedTransfer(ScriptedWebService::Reply reply, std::shared_ptr<int> live)
        : reply_(std::move(reply)), live_(std::move(live)) {
        ++*live_;
    }
    ~ScriptedTransfer() override { --*live_; }
    bool Poll() override {
        // With polls at 3, two calls return false and the third finishes; 1 or less finishes on
        // the first call.
        if (--reply_.polls > 0) return false;
        response = reply_.response;
        return true;
    }

  private:
    ScriptedWebService::Reply reply_;
    // Shared with the service, so a transfer that outlives it can still lower the count.
    std::shared_ptr<int> live_;
};
}  // namespace

std::unique_ptr<WebService> WebService::Install(std::unique_ptr<WebService> service) {
    std::unique_ptr<WebService> previous = std::move(Installed());
    Installed() = std::move(service);
    return previous;
}

void WebService::SetDefault(Factory make) {
    DefaultFactory() = make;
}

WebService& WebService::Current() {
    // The choice is kept once made: a later SetDefault has no effect until Install(nullptr)
    // empties the slot.
    if (!Installed()) Installed() = DefaultFactory() ? DefaultFactory()() : std::make_unique<NoWebService>();
    return *Installed();
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    // std::make_unique cannot reach the private constructor.
    return std::unique_ptr<WebRequest>(new WebRequest(std::move(url)));
}

void WebRequest::SendWebRequest() {
    // Checking transfer_ alone is not enough, because isDone() clears it on completion and a
    // finished request could then be sent again. The limits are handed over here, so set them
    // before sending.
    if (transfer_ || done_) return;
    transfer_ = WebService::Current().Get(url_, limits);
}

bool WebRequest::isDone() {
    if (done_) return true;
    if (!transfer_ || !transfer_->Poll()) return false;
    // Taken before the reset, which destroys the transfer and the response inside it.
    response_ = std::move(transfer_->response);
    transfer_.reset();
    done_ = true;
    return true;
}

std::unique_ptr<WebTransfer> ScriptedWebService::Get(const std::string& url, const WebRequestLimits&) {
    requested.push_back(url);
    Reply reply;
    reply.response.networkError = true;
    reply.response.error = "no route";
    // The loop has no early exit, so the last answer added for an address wins.
    for (const auto& [address, answer] : replies_)
        if (address == url) reply = answer;
    return std::make_unique<ScriptedTransfer>(std::move(reply), live);
}

void ScriptedWebService::Answer(const std::string& url, Reply reply) {
    replies_.emplace_back(url, std::move(reply));
}
