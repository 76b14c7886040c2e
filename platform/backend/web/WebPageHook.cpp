/*
 * Keeps a table of named queries and lets page script run them. Publish hands the names to
 * JavaScript, which builds window.pinband; each call made there comes back through
 * pinband_page_call into Call. The name is looked up at call time, so a replaced query takes
 * effect at once, while a new name gets its own function only at the next Publish.
 */
#include "platform/backend/web/WebPageHook.h"

#include <emscripten.h>

#include <exception>
#include <map>

namespace {
std::map<std::string, WebPageHook::Query>& Queries() {
    static std::map<std::string, WebPageHook::Query> queries;
    return queries;
}

// The answer of the last call, kept until the next one so the page can read it.
std::string& LastAnswer() {
    static std::string answer;
    return answer;
}

// window.pinband: each call writes its name and JSON arguments into the module's memory, calls
// pinband_page_call and parses the JSON it returns.
// clang-format off
EM_JS(void, pinband_publish_hook, (const char* namesJson), {
    var names = JSON.parse(UTF8ToString(namesJson));
    var text = function (value) {
        // One byte more than the UTF-8 length, for the terminating NUL; the caller frees the
        // buffer.
        var size = lengthBytesUTF8(value) + 1;
        var buffer = _malloc(size);
        stringToUTF8(value, buffer, size);
        return buffer;
    };
    var call = function (name) {
        var args = Array.prototype.slice.call(arguments, 1);
        var nameBuffer = text(String(name));
        var argsBuffer = text(JSON.stringify(args));
        var answer;
        try {
            // The returned text belongs to LastAnswer, so it is parsed at once and not freed here.
            answer = JSON.parse(UTF8ToString(_pinband_page_call(nameBuffer, argsBuffer)));
        } finally {
            _free(nameBuffer);
            _free(argsBuffer);
        }
        if (Object.prototype.hasOwnProperty.call(answer, "error")) throw new Error(answer.error);
        return answer.ok;
    };
    var hook = { call: call, queries: names.slice() };
    names.forEach(function (name) {
        hook[name] = function () {
            return call.apply(null, [name].concat(Array.prototype.slice.call(arguments)));
        };
    });
    window.pinband = hook;
    if (typeof window.dispatchEvent === "function") window.dispatchEvent(new Event("pinband-ready"));
});
// clang-format on
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* pinband_page_call(const char* name, const char* args) {
    // Invalid UTF-8 in an answer is replaced, where the default handler would throw out of this C
    // function.
    LastAnswer() = WebPageHook::Call(name ? name : "", args ? args : "")
                       .dump(-1, ' ', false, Json::error_handler_t::replace);
    return LastAnswer().c_str();
}

void WebPageHook::Add(const std::string& name, Query query) {
    Queries()[name] = std::move(query);
}

void WebPageHook::Publish() {
    Json names = Json::array();
    for (const auto& [name, query] : Queries()) names.push_back(name);
    pinband_publish_hook(names.dump().c_str());
}

Json WebPageHook::Call(const std::string& name, const std::string& argsText) {
    auto it = Queries().find(name);
    if (it == Queries().end()) return {{"error", "no query named " + name}};
    // With exceptions off, malformed text gives a discarded value, which is no array, so the check
    // below catches it too.
    Json args = Json::parse(argsText, nullptr, false);
    if (!args.is_array()) return {{"error", "the arguments of " + name + " are not a JSON array"}};
    try {
        return {{"ok", it->second(args)}};
    } catch (const std::exception& e) {
        return {{"error", name + ": " + e.what()}};
    }
}
