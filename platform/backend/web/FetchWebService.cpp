#include "platform/backend/web/FetchWebService.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace {
class FetchTransfer : public WebTransfer {
  public:
    FetchTransfer(const std::string& url, const WebRequestLimits& limits) : maxBody_(limits.maxBodyBytes) {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(limits.totalTimeoutSeconds * 1000.0);
        attr.userData = this;
        attr.onsuccess = &FetchTransfer::Ended;
        attr.onerror = &FetchTransfer::Ended;
        fetch_ = emscripten_fetch(&attr, url.c_str());
        if (!fetch_) Fail("the browser refused the request");
    }

    // A fetch in flight cannot be freed safely (the browser's request still writes into it when it
    // ends), so a released one is detached and closed by its own end.
    ~FetchTransfer() override {
        if (fetch_) fetch_->userData = nullptr;
    }

    bool Poll() override { return finished_; }

  private:
    static void Ended(emscripten_fetch_t* fetch) {
        // Closing an unfinished fetch reports it once more as an error: that report is ignored.
        static char closing;
        if (fetch->userData == &closing) return;
        if (auto* self = static_cast<FetchTransfer*>(fetch->userData)) self->Record(*fetch);
        fetch->userData = &closing;
        emscripten_fetch_close(fetch);
    }

    void Record(const emscripten_fetch_t& fetch) {
        response.responseCode = fetch.status;
        if (fetch.status == 0) {
            Fail("the request failed in the browser (no connection, refused, timed out or blocked)");
        } else if (fetch.numBytes > maxBody_) {
            Fail("the response body is larger than " + std::to_string(maxBody_) + " bytes");
        } else if (fetch.data) {
            response.body.assign(fetch.data, static_cast<size_t>(fetch.numBytes));
        }
        finished_ = true;
        fetch_ = nullptr;
    }

    void Fail(const std::string& why) {
        response.networkError = true;
        response.error = why;
        finished_ = true;
    }

    emscripten_fetch_t* fetch_ = nullptr;
    size_t maxBody_;
    bool finished_ = false;
};
}  // namespace

std::unique_ptr<WebTransfer> FetchWebService::Get(const std::string& url, const WebRequestLimits& limits) {
    return std::make_unique<FetchTransfer>(url, limits);
}
