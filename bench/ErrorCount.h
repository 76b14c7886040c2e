// The benchmarks' log: the game's information lines are not what is measured and are never built; errors
// are counted, since a run that logged one measured something else.
#pragma once

#include <memory>

#include "platform/core/Log.h"

class ErrorCount : public LogSink {
  public:
    // Adds a counter to the log's sinks; it lives as long as the log.
    static ErrorCount& Install() {
        auto sink = std::make_unique<ErrorCount>();
        ErrorCount& kept = *sink;
        Debug::AddSink(std::move(sink));
        return kept;
    }

    void Write(const LogEntry&) override { ++errors; }
    bool Wants(LogLevel level) const override { return level == LogLevel::Error; }
    int errors = 0;
};
