// The log as the shipped desktop game sets it up, for the benchmarks that measure what a player's frame
// costs: a log file that rotates, with information lines dropped (the game's default) or kept (as after
// `--log info`). The file lives in a folder of its own, removed when the set-up goes.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Log.h"

class ShippedLog {
  public:
    explicit ShippedLog(bool keepInfo)
        : folder_(std::filesystem::temp_directory_path() /
                  ("pinband-bench-log-" + std::to_string(::getpid()))),
          keptBefore_(Debug::KeepsInfo()) {
        std::filesystem::create_directories(folder_);
        sink_ = Debug::AddSink(std::make_unique<FileLog>((folder_ / "pinband.log").string()));
        Debug::KeepInfo(keepInfo);
    }
    ~ShippedLog() {
        Debug::RemoveSink(sink_);
        Debug::KeepInfo(keptBefore_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ShippedLog(const ShippedLog&) = delete;
    ShippedLog& operator=(const ShippedLog&) = delete;

    static const char* Name(bool keepInfo) { return keepInfo ? "infoKept" : "shipped"; }

  private:
    std::filesystem::path folder_;
    bool keptBefore_;
    LogSink* sink_ = nullptr;
};
