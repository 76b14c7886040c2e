// The page's analytics reports and its hook against a localStorage stand-in, run under node by
// scripts/web.sh --test: report lines kept as JSON lines (the newest ones, within the browser's quota),
// one warning when storage is refused; queries answered through window.pinband with text crossing as
// data, and failures thrown in the page with their reason.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend/web/WebAnalyticsSink.h"
#include "platform/backend/web/WebPageHook.h"
#include "platform/core/Log.h"
#include "tests/web/NodeCheck.h"

namespace {
// clang-format off
EM_JS(void, remove_item, (const char* name), { window.localStorage.removeItem(UTF8ToString(name)); });
// Keeps what goes to console.log instead of printing it.
EM_JS(void, capture_console, (), {
    globalThis.pinbandConsole = [];
    console.log = function (text) { globalThis.pinbandConsole.push(String(text)); };
});
EM_JS(char*, console_lines, (), {
    var text = JSON.stringify(globalThis.pinbandConsole);
    globalThis.pinbandConsole = [];
    var size = lengthBytesUTF8(text) + 1;
    var p = _malloc(size);
    stringToUTF8(text, p, size);
    return p;
});
// Calls window.pinband[name] with the JSON arguments as the page would; returns {"ok": answer} or
// {"threw": message} as JSON text.
EM_JS(char*, page_call, (const char* name, const char* argsJson), {
    var out;
    try {
        var hook = window.pinband;
        out = { ok: hook[UTF8ToString(name)].apply(null, JSON.parse(UTF8ToString(argsJson))) };
    } catch (e) {
        out = { threw: String(e.message) };
    }
    var text = JSON.stringify(out);
    var size = lengthBytesUTF8(text) + 1;
    var p = _malloc(size);
    stringToUTF8(text, p, size);
    return p;
});
// clang-format on

std::string Take(char* p) {
    if (!p) return "<none>";
    std::string s = p;
    std::free(p);
    return s;
}

// The analytics item's lines, parsed.
std::vector<Json> Reports() {
    std::vector<Json> lines;
    std::istringstream text(Take(item_text(WebAnalyticsSink::kAnalyticsKey)));
    for (std::string line; std::getline(text, line);)
        if (!line.empty()) lines.push_back(Json::parse(line));
    return lines;
}

Json PageCall(const std::string& name, const Json& args) {
    return Json::parse(Take(page_call(name.c_str(), args.dump().c_str())));
}

const std::string kHostile = "Zo\xC3\xAB \"'); alert(1); ('\n`${x}`</script>";
}  // namespace

int main() {
    auto* log = static_cast<CapturedLog*>(Debug::AddSink(std::make_unique<CapturedLog>()));
    capture_console();

    {  // Each report is appended as one JSON line and shown on the console; text of any kind comes back
       // as it went in.
        WebAnalyticsSink sink;
        const Json first = {{"event", "game_started"}, {"level", "1"}};
        const Json second = {{"event", "custom"}, {"properties", {{"name", kHostile}}}};
        sink.Append(first);
        sink.Append(second);
        std::vector<Json> lines = Reports();
        CHECK(lines.size() == 2);
        CHECK(lines.size() == 2 && lines[0] == first && lines[1] == second);
        Json shown = Json::parse(Take(console_lines()));
        CHECK(shown.size() == 2);
        CHECK(shown.size() == 2 && shown[0] == "Analytics: " + first.dump());
        CHECK(shown.size() == 2 && Json::parse(shown[1].get<std::string>().substr(11)) == second);
    }
    {  // Only the newest lines are kept.
        remove_item(WebAnalyticsSink::kAnalyticsKey);
        WebAnalyticsSink sink;
        for (int i = 0; i < WebAnalyticsSink::kKeptLines + 10; ++i) sink.Append({{"n", i}});
        std::vector<Json> lines = Reports();
        CHECK(lines.size() == static_cast<size_t>(WebAnalyticsSink::kKeptLines));
        CHECK(!lines.empty() && lines.front()["n"] == 10);
        CHECK(!lines.empty() && lines.back()["n"] == WebAnalyticsSink::kKeptLines + 9);
    }
    {  // A full storage drops the oldest half to make room, and the new line is kept.
        remove_item(WebAnalyticsSink::kAnalyticsKey);
        WebAnalyticsSink sink;
        for (int i = 0; i < 8; ++i) sink.Append({{"n", i}});
        storage_quota(static_cast<int>(Take(item_text(WebAnalyticsSink::kAnalyticsKey)).size()));
        sink.Append({{"n", 8}});
        storage_quota(0);
        std::vector<Json> lines = Reports();
        CHECK(lines.size() == 5);
        CHECK(!lines.empty() && lines.front()["n"] == 4 && lines.back()["n"] == 8);
        CHECK(log->CountLevel(LogLevel::Warning) == 0);
    }
    {  // A browser that refuses storage: one warning, however many reports.
        refuse_storage(1);
        WebAnalyticsSink sink;
        sink.Append({{"event", "a"}});
        sink.Append({{"event", "b"}});
        refuse_storage(0);
        CHECK(log->CountContaining(LogLevel::Warning, "refused to keep analytics reports") == 1);
    }

    WebPageHook::Add("echo", [](const Json& args) { return args; });
    WebPageHook::Add("fail",
                     [](const Json&) -> Json { throw std::runtime_error("no board is being played"); });
    {  // What the page's call gets back.
        CHECK(WebPageHook::Call("echo", R"([1, "x"])") == (Json{{"ok", Json::array({1, "x"})}}));
        CHECK(WebPageHook::Call("echo", "[]") == (Json{{"ok", Json::array()}}));
        CHECK(WebPageHook::Call("nothing", "[]") == (Json{{"error", "no query named nothing"}}));
        CHECK(WebPageHook::Call("echo", "{\"a\": 1}")["error"] ==
              "the arguments of echo are not a JSON array");
        CHECK(WebPageHook::Call("echo", "[1,")["error"] == "the arguments of echo are not a JSON array");
        CHECK(WebPageHook::Call("fail", "[]") == (Json{{"error", "fail: no board is being played"}}));
    }
    {  // Through window.pinband: one function per query, hostile text as data, failures thrown.
        WebPageHook::Publish();
        CHECK(PageCall("echo", Json::array({kHostile, 2.5, nullptr})) ==
              (Json{{"ok", Json::array({kHostile, 2.5, nullptr})}}));
        CHECK(PageCall("fail", Json::array()) == (Json{{"threw", "fail: no board is being played"}}));
        CHECK(PageCall("call", Json::array({"echo", "a"})) == (Json{{"ok", Json::array({"a"})}}));
        CHECK(PageCall("call", Json::array({"nothing"})) == (Json{{"threw", "no query named nothing"}}));
        CHECK(PageCall("queries", Json::array()).contains("threw"));  // a list, not a function
    }
    return nodecheck::Summary();
}
