#include "platform/backend/web/WebConsoleLog.h"

#include <emscripten.h>

namespace {
// The message crosses as a C string and is read with UTF8ToString: never spliced into script text.
// clang-format off
EM_JS(void, pinband_console, (int level, const char* message), {
    var text = UTF8ToString(message);
    if (level == 2)
        console.error(text);
    else if (level == 1)
        console.warn(text);
    else
        console.log(text);
});
// clang-format on
}  // namespace

void WebConsoleLog::Write(const LogEntry& entry) {
    if (entry.level == LogLevel::Info) {
        if (!held_.empty()) held_ += '\n';
        held_ += entry.message;
        return;
    }
    Flush();
    pinband_console(static_cast<int>(entry.level), entry.message.c_str());
}

void WebConsoleLog::Flush() {
    if (held_.empty()) return;
    pinband_console(static_cast<int>(LogLevel::Info), held_.c_str());
    held_.clear();
}
