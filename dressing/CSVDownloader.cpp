/*
 * Fetches a sheet tab as CSV in a coroutine that yields a frame at a time until the request is
 * done. ExportAddress builds the address from percent-encoded parts, and a run left to finish
 * calls the callback once.
 */
#include "dressing/CSVDownloader.h"

#include "platform/core/Log.h"
#include "platform/services/WebRequest.h"

std::string PercentEncoded(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that the shift yields 0..15 for bytes above 127 too. Encoding goes byte by
    // byte: a slash becomes %2F, and a two-byte UTF-8 character becomes two escapes.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string CSVDownloader::ExportAddress(const std::string& googleSheetID, int internalSheetID) {
    return baseAddress + "/spreadsheets/d/" + PercentEncoded(googleSheetID) +
           "/export?format=csv&gid=" + PercentEncoded(std::to_string(internalSheetID));
}

// The parameters are taken by value because the routine outlives the call; references could dangle
// after the first wait. onCompleted must hold a function, as it is called without a check.
Routine CSVDownloader::DownloadData(std::string googleSheetID, int internalSheetID,
                                    std::function<void(std::optional<std::string>)> onCompleted) {
    co_await NextFrame{};
    std::optional<std::string> downloadData;
    // Held by the routine's frame: stopping the routine releases the request with it.
    std::unique_ptr<WebRequest> webRequest = WebRequest::Get(ExportAddress(googleSheetID, internalSheetID));
    Debug::Log("Starting Download...");
    webRequest->SendWebRequest();
    while (!webRequest->isDone()) co_await NextFrame{};
    if (webRequest->isNetworkError())
        Debug::Log("...Download Error: " + webRequest->error());
    else
        downloadData = webRequest->text();
    // Released before the callback, so the request is gone by the time the receiver runs.
    webRequest.reset();
    onCompleted(std::move(downloadData));
}
