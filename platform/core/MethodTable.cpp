/*
 * Keeps one list of named methods, filled by static registrars and searched in registration order
 * on each lookup.
 */
#include "platform/core/MethodTable.h"

#include <vector>

namespace {
struct Entry {
    std::string method;
    MethodTable::Matcher matches;
    MethodTable::Invoker invoke;
};
// Built on first use, so registrars in other source files can run in any order.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

void MethodTable::Register(const std::string& method, Matcher matches, Invoker invoke) {
    Entries().push_back({method, std::move(matches), std::move(invoke)});
}

bool MethodTable::Has(const Object& target, const std::string& method) {
    for (const Entry& e : Entries())
        if (e.method == method && e.matches(target)) return true;
    return false;
}

bool MethodTable::Invoke(Object& target, const std::string& method) {
    // A false return means the object is of another class, so the search goes on to the next entry
    // of that name.
    for (const Entry& e : Entries())
        if (e.method == method && e.invoke(target)) return true;
    return false;
}
