// Downloads one tab of an online spreadsheet as comma-separated text through the service's CSV export
// address. DownloadData is a routine: start it on any runner; the text (or nothing, on a network failure)
// arrives through the callback.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Routine.h"

class CSVDownloader {
  public:
    // Scheme and host of the spreadsheet service; a setting, so tools and tests can point elsewhere.
    static inline std::string baseAddress = "https://docs.google.com";

    // Waits a frame, requests the tab and calls onCompleted with the body (also for an error status) or
    // with nothing when the request failed at the network level. Stopping the routine releases the request.
    static Routine DownloadData(std::string googleSheetID, int internalSheetID,
                                std::function<void(std::optional<std::string>)> onCompleted);

    // The export address of a tab; the sheet id is percent-encoded, so it stays one path segment.
    static std::string ExportAddress(const std::string& googleSheetID, int internalSheetID);
};

// Every byte but letters, digits, - _ and ~ as %XX (dots too, so no id reads as a "." or ".." segment).
std::string PercentEncoded(const std::string& text);
