// The browser console as a log sink: information to console.log, warnings to console.warn, errors to
// console.error. Information lines are held and written together, one console call for all the lines
// of a frame (the backend flushes the log after every frame); a warning or an error is written at once,
// after the lines held before it.
#pragma once

#include <string>

#include "platform/core/Log.h"

class WebConsoleLog : public LogSink {
  public:
    void Write(const LogEntry& entry) override;
    void Flush() override;

  private:
    std::string held_;
};
