/*
 * Passes each log line to the installed sinks that want its level, and implements the sinks that
 * count captured lines, print to stderr or write a rotating file. The level helpers all go through
 * Debug::Write, which applies the keepInfo switch before it asks the sinks. The sink list and the
 * switch are shared by the whole process.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace {
// Built on first use, so a line logged during another file's static initialisation still finds a
// constructed list.
std::vector<std::unique_ptr<LogSink>>& Sinks() {
    static std::vector<std::unique_ptr<LogSink>> sinks;
    return sinks;
}
bool keepInfo = true;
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
    if (level == LogLevel::Info && !keepInfo) return;
    LogEntry entry{level, message};
    for (auto& sink : Sinks())
        if (sink->Wants(level)) sink->Write(entry);
}

// Applies the same two filters as Write, so it is false exactly when Write would reach no sink,
// including when none is installed.
bool Debug::Wants(LogLevel level) {
    if (level == LogLevel::Info && !keepInfo) return false;
    for (auto& sink : Sinks())
        if (sink->Wants(level)) return true;
    return false;
}

void Debug::KeepInfo(bool keep) {
    keepInfo = keep;
}

bool Debug::KeepsInfo() {
    return keepInfo;
}

// Matches the exact lower-case text; for anything else keep is left as the caller set it.
bool Debug::ParseLevel(const std::string& text, bool& keep) {
    if (text == "info") {
        keep = true;
        return true;
    }
    if (text == "warning") {
        keep = false;
        return true;
    }
    return false;
}

// The returned pointer survives growth of the list, because only the owning pointers move, and
// ends when the sink is removed.
LogSink* Debug::AddSink(std::unique_ptr<LogSink> sink) {
    Sinks().push_back(std::move(sink));
    return Sinks().back().get();
}

// Erasing the owning pointer destroys the sink, so the caller's pointer is dead afterwards. A
// pointer that is not in the list removes nothing.
void Debug::RemoveSink(LogSink* sink) {
    auto& s = Sinks();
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
    std::string path;
    long maxBytes = 0;
    int files = 0;
    FILE* file = nullptr;
    long size = 0;

    void Open() {
        file = std::fopen(path.c_str(), "a");
        // Appending continues an earlier run's file, so its existing length counts towards the
        // limit; a failed ftell gives -1 and is taken as 0.
        size = 0;
        if (file && std::fseek(file, 0, SEEK_END) == 0) size = std::max(0L, std::ftell(file));
    }
    std::string Numbered(int n) const { return n == 0 ? path : path + "." + std::to_string(n); }
    // The current file becomes path.1, the oldest kept one goes.
    void Rotate() {
        if (file) std::fclose(file);
        file = nullptr;
        // With files = 3 this deletes path.2, then path.1 becomes path.2 and path becomes path.1.
        // With files = 1 it deletes path itself and the loop does not run.
        std::remove(Numbered(files - 1).c_str());
        // Goes from the highest number down so that each target name has been vacated before it is
        // used.
        for (int n = files - 2; n >= 0; --n) std::rename(Numbered(n).c_str(), Numbered(n + 1).c_str());
        Open();
    }
};

FileLog::FileLog(const std::string& path, long maxBytes, int files) : impl_(std::make_unique<Impl>()) {
    impl_->path = path;
    impl_->maxBytes = std::max(1L, maxBytes);
    impl_->files = std::max(1, files);
    impl_->Open();
}

FileLog::~FileLog() {
    if (impl_->file) std::fclose(impl_->file);
}

void FileLog::Write(const LogEntry& entry) {
    // The prefix and newline count towards the limit: an error reading "disk" is 11 characters, so
    // at size 95 with maxBytes 100 it causes a rotation.
    const std::string line = std::string(LogLevelName(entry.level)) + " " + entry.message + "\n";
    const long length = static_cast<long>(line.size());
    // A file already holding lines makes room first; a single line longer than the limit still goes in.
    if (impl_->size > 0 && impl_->size + length > impl_->maxBytes) impl_->Rotate();
    if (!impl_->file) return;
    std::fwrite(line.data(), 1, line.size(), impl_->file);
    impl_->size += length;
    if (entry.level == LogLevel::Error) std::fflush(impl_->file);
}

void FileLog::Flush() {
    if (impl_->file) std::fflush(impl_->file);
}
