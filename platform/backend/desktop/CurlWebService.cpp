/*
 * Runs each web request as its own pair of libcurl handles, driven forward a little by every Poll
 * call, so the caller's loop is never held up waiting for the network. The constructor sets the
 * options and queues the request, Receive collects the body while Poll runs, and Poll finally
 * fills in the status or the error. Every failure goes through Fail, which also ends the transfer.
 */
#include "platform/backend/desktop/CurlWebService.h"

#include <curl/curl.h>

#include <string>

namespace {
class CurlTransfer : public WebTransfer {
  public:
    CurlTransfer(const std::string& url, const WebRequestLimits& limits) : maxBody_(limits.maxBodyBytes) {
        easy_ = curl_easy_init();
        multi_ = curl_multi_init();
        if (!easy_ || !multi_) {
            // Marks the transfer finished, so Poll returns before it could use a missing handle.
            Fail("could not start a transfer");
            return;
        }
        // Poll takes an empty buffer to mean that curl left no detailed message.
        errorText_[0] = '\0';
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(limits.connectTimeoutSeconds));
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, Milliseconds(limits.totalTimeoutSeconds));
        // Keeps curl from using signals for timeouts, which are unsuited to programs with several
        // threads.
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::Receive);
        // Curl keeps this pointer and the error buffer's address, so the object must stay where it
        // is until the handles are released.
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        curl_multi_add_handle(multi_, easy_);
    }

    ~CurlTransfer() override {
        // The easy handle must leave the multi handle before either is cleaned up.
        if (multi_ && easy_) curl_multi_remove_handle(multi_, easy_);
        if (easy_) curl_easy_cleanup(easy_);
        if (multi_) curl_multi_cleanup(multi_);
    }

    bool Poll() override {
        if (finished_) return true;
        int running = 0;
        if (curl_multi_perform(multi_, &running) != CURLM_OK) {
            Fail("the transfer broke down");
            return true;
        }
        if (running > 0) return false;
        int queued = 0;
        CURLcode result = CURLE_OK;
        // The transfer's own result arrives only as a message; curl_multi_perform reports just the
        // state of the multi handle.
        while (CURLMsg* msg = curl_multi_info_read(multi_, &queued))
            if (msg->msg == CURLMSG_DONE) result = msg->data.result;
        // A status such as 404 is still a completed transfer, not a network error; the caller has
        // to look at the code.
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response.responseCode);
        // Tested before the curl result, because refusing data also makes curl report a write
        // error, which would hide the real reason.
        if (tooLarge_) {
            response.body.clear();
            Fail("the response body is larger than " + std::to_string(maxBody_) + " bytes");
        } else if (result != CURLE_OK)
            Fail(errorText_[0] ? errorText_ : curl_easy_strerror(result));
        finished_ = true;
        return true;
    }

  private:
    // 2.5 seconds become 2500. To curl, 0 means its default for the connect timeout and no limit
    // for the total one.
    static long Milliseconds(double seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000.0) : 0; }

    static size_t Receive(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<CurlTransfer*>(self);
        const size_t bytes = size * count;
        // A body of exactly the limit is accepted. With a limit of 1000 and 900 bytes held, a
        // block of 200 is refused whole.
        if (transfer->response.body.size() + bytes > transfer->maxBody_) {
            transfer->tooLarge_ = true;
            return 0;  // makes curl stop the transfer
        }
        transfer->response.body.append(data, bytes);
        return bytes;
    }

    void Fail(const std::string& why) {
        response.networkError = true;
        response.error = why;
        finished_ = true;
    }

    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    size_t maxBody_;
    bool tooLarge_ = false;
    bool finished_ = false;
    char errorText_[CURL_ERROR_SIZE];
};
}  // namespace

CurlWebService::CurlWebService() {
    // The static makes the global initialisation run once, however many services are created.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

std::unique_ptr<WebTransfer> CurlWebService::Get(const std::string& url, const WebRequestLimits& limits) {
    return std::make_unique<CurlTransfer>(url, limits);
}

namespace {
// The constant exists only for its initialiser, which registers the factory before main uses it.
const bool curlByDefault = (WebService::SetDefault([]() -> std::unique_ptr<WebService> {
                                return std::make_unique<CurlWebService>();
                            }),
                            true);
}  // namespace
