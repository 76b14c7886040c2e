// Named queries the page calls as window.pinband.NAME(...args): its tests, benchmarks and QA read the game
// and drive it through them. Arguments and answers cross as JSON text only, read and written as data on
// both sides (never spliced into script text). A query that throws makes the page's call throw an Error
// with the reason.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Reflection.h"

class WebPageHook {
  public:
    // Takes the call's arguments as a JSON array; returns the answer.
    using Query = std::function<Json(const Json& args)>;

    // Adds (or replaces) a query; it reaches the page at the next Publish.
    static void Add(const std::string& name, Query query);
    // Defines window.pinband with call(name, ...args), queries (the names) and one function per query added
    // so far, then fires a "pinband-ready" event on the window.
    static void Publish();
    // What the page's call gets: {"ok": answer}, or {"error": reason} for an unknown name, arguments that
    // are not a JSON array, or a query that threw.
    static Json Call(const std::string& name, const std::string& argsText);
};
