// The engine's information / warning / error log. Every line goes to each installed sink; tests install
// a capturing sink and assert on what was written. Whether information lines are kept at all is the log's
// own setting: kept unless a program says otherwise (the shipped game drops them unless asked).
#pragma once

#include <memory>
#include <string>
#include <vector>

enum class LogLevel { Info, Warning, Error };

// One written line.
struct LogEntry {
    LogLevel level;
    std::string message;
};

// Where log lines go.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
    virtual void Flush() {}
    // False for lines of a level the sink drops anyway; nobody then builds them.
    virtual bool Wants(LogLevel) const { return true; }
};

// The log facade used by all code.
class Debug {
public:
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void Write(LogLevel level, const std::string& message);
    // True when some sink takes lines of that level; callers skip building lines nobody reads.
    static bool Wants(LogLevel level);
    // Keeps or drops information lines for every sink; warnings and errors are always kept.
    static void KeepInfo(bool keep);
    static bool KeepsInfo();
    // The setting a log level names: "info" keeps information lines, "warning" drops them; false for
    // any other text.
    static bool ParseLevel(const std::string& text, bool& keepInfo);

    // Sinks are owned by the log; AddSink returns the sink for the caller's use.
    static LogSink* AddSink(std::unique_ptr<LogSink> sink);
    static void RemoveSink(LogSink* sink);
    static void RemoveAllSinks();
    static void FlushAll();
};

// Lines kept in memory, for tests and the QA harness.
class CapturedLog : public LogSink {
public:
    void Write(const LogEntry& entry) override { entries.push_back(entry); }
    bool Wants(LogLevel) const override { return listening; }
    // While false the sink takes nothing, as if it were not installed.
    bool listening = true;
    // Lines of that level whose text is exactly message.
    int Count(LogLevel level, const std::string& message) const;
    // Lines of that level containing the fragment.
    int CountContaining(LogLevel level, const std::string& fragment) const;
    int CountLevel(LogLevel level) const;
    std::vector<LogEntry> entries;
};

// stderr, with a level prefix for warnings and errors.
class StderrLog : public LogSink {
public:
    void Write(const LogEntry& entry) override;
};

// A log file written through a buffer; errors flush at once so a crash keeps them. A line that would take
// the file past maxBytes first moves it to path.1 (path.1 to path.2, and so on), keeping `files` files in
// all and dropping the oldest, so the log never takes more than about files × maxBytes.
class FileLog : public LogSink {
public:
    static constexpr long DefaultMaxBytes = 1024 * 1024;
    static constexpr int DefaultFiles = 3;
    explicit FileLog(const std::string& path, long maxBytes = DefaultMaxBytes, int files = DefaultFiles);
    ~FileLog() override;
    void Write(const LogEntry& entry) override;
    void Flush() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

const char* LogLevelName(LogLevel level);
