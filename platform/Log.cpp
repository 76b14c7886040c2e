/*
 * Sends each log entry to the installed sinks in the order they were added, and implements the
 * memory, stderr and file sinks. The Debug level methods all pass through Debug::Write. With no
 * sink installed, an entry is dropped.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace {
std::vector<std::unique_ptr<LogSink>>& Sinks() {
    // Created on first use, so logging also works from another file's static initialiser.
    static std::vector<std::unique_ptr<LogSink>> sinks;
    return sinks;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Debug::Log(const std::string& message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(const std::string& message) { Write(LogLevel::Warning, message); }
void Debug::LogError(const std::string& message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, const std::string& message) {
    LogEntry entry{level, message};
    // A sink must not add or remove sinks from its Write, since that would invalidate this loop's
    // iterators.
    for (auto& sink : Sinks()) sink->Write(entry);
}

LogSink* Debug::AddSink(std::unique_ptr<LogSink> sink) {
    Sinks().push_back(std::move(sink));
    return Sinks().back().get();
}

void Debug::RemoveSink(LogSink* sink) {
    auto& s = Sinks();
    // Erasing destroys the sink, so the caller's pointer dangles afterwards. A pointer that is not
    // in the list removes nothing.
    s.erase(std::remove_if(s.begin(), s.end(), [&](auto& p) { return p.get() == sink; }), s.end());
}

void Debug::RemoveAllSinks() { Sinks().clear(); }

void Debug::FlushAll() {
    for (auto& sink : Sinks()) sink->Flush();
}

int CapturedLog::Count(LogLevel level, const std::string& message) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message == message;
    }));
}

int CapturedLog::CountContaining(LogLevel level, const std::string& fragment) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
        // An empty fragment is found in every message, so it counts all lines of the level.
        return e.level == level && e.message.find(fragment) != std::string::npos;
    }));
}

int CapturedLog::CountLevel(LogLevel level) const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

void StderrLog::Write(const LogEntry& entry) {
    if (entry.level == LogLevel::Info)
        std::cerr << entry.message << "\n";
    else
        std::cerr << LogLevelName(entry.level) << ": " << entry.message << "\n";
}

struct FileLog::Impl {
    FILE* file = nullptr;
};

FileLog::FileLog(const std::string& path) : impl_(std::make_unique<Impl>()) {
    // Append mode keeps earlier content. If opening fails the pointer stays null, and the write,
    // flush and close steps each skip it.
    impl_->file = std::fopen(path.c_str(), "a");
}

FileLog::~FileLog() {
    if (impl_->file) std::fclose(impl_->file);
}

void FileLog::Write(const LogEntry& entry) {
    if (!impl_->file) return;
    std::fprintf(impl_->file, "%s %s\n", LogLevelName(entry.level), entry.message.c_str());
    // Info and warning lines may wait in the buffer until an error, a Flush or the destructor
    // writes them out.
    if (entry.level == LogLevel::Error) std::fflush(impl_->file);
}

void FileLog::Flush() {
    if (impl_->file) std::fflush(impl_->file);
}
