#include "platform/backend/web/WebAnalyticsSink.h"

#include <emscripten.h>

#include "platform/core/Log.h"

namespace {
// The line crosses as a C string read with UTF8ToString: data, never script text. Returns 1 when the line
// was stored, 0 when the browser refused.
// clang-format off
EM_JS(int, pinband_analytics_append, (const char* key, const char* line, int kept), {
    var text = UTF8ToString(line);
    console.log("Analytics: " + text);
    try {
        var storage = window.localStorage;
        var name = UTF8ToString(key);
        var old = storage.getItem(name);
        var lines = old ? old.split("\n").filter(function (l) { return l.length > 0; }) : [];
        lines.push(text);
        if (lines.length > kept) lines = lines.slice(lines.length - kept);
        try {
            storage.setItem(name, lines.join("\n") + "\n");
        } catch (full) {
            lines = lines.slice(Math.floor(lines.length / 2));
            storage.setItem(name, lines.join("\n") + "\n");
        }
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on
}  // namespace

void WebAnalyticsSink::Append(const Json& line) {
    const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (pinband_analytics_append(kAnalyticsKey, text.c_str(), kKeptLines) || warned_) return;
    warned_ = true;
    Debug::LogWarning("The browser refused to keep analytics reports; they are on the console only.");
}
