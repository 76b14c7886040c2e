// The browser game's analytics reports: each line goes to the console ("Analytics: " and the line's JSON)
// and is appended to one localStorage item, kAnalyticsKey, as JSON lines. The item keeps the newest
// kKeptLines lines so the reports never crowd out the settings; when the browser refuses to store a line
// the oldest half is dropped and the write tried once more, and a line that still cannot be kept is
// warned about once (the console still has it).
#pragma once

#include "platform/services/Kelvo.h"

class WebAnalyticsSink : public AnalyticsSink {
  public:
    // The localStorage item; outside the settings' "pinband." prefix, so clearing the settings keeps it.
    static constexpr const char* kAnalyticsKey = "pinband-analytics";
    // Lines kept in the item at most.
    static constexpr int kKeptLines = 500;

    void Append(const Json& line) override;

  private:
    bool warned_ = false;
};
