// The browser console as a log sink: information to console.log, warnings to console.warn, errors to
// console.error.
#pragma once

#include "platform/Log.h"

class WebConsoleLog : public LogSink {
  public:
    void Write(const LogEntry& entry) override;
};
