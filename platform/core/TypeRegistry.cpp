/*
 * Keeps the table of creatable types in two maps; a lookup by C++ type first finds the registered
 * name and then the entry under it, so both routes end at the same TypeInfo.
 */
#include "platform/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>

namespace {
struct Tables {
    std::unordered_map<std::string, TypeInfo> byName;
    std::unordered_map<std::type_index, std::string> nameByType;
};
// Built on first use, so registrars in other source files can run during static initialisation in
// any order.
Tables& Registry() {
    static Tables tables;
    return tables;
}

std::string Demangled(const std::type_index& type) {
    int status = 0;
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : type.name();
    // The demangler allocates with malloc, so its buffer is freed once name holds a copy; after a
    // failure raw is null, which free accepts.
    std::free(raw);
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}
}  // namespace

void TypeRegistry::Register(TypeInfo info) {
    auto& r = Registry();
    r.nameByType[info.type] = info.name;
    // Copied because info is moved from in the same call that needs the key; a name registered
    // again takes the later entry.
    std::string name = info.name;
    r.byName.insert_or_assign(name, std::move(info));
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto& r = Registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& r = Registry();
    auto it = r.nameByType.find(type);
    return it == r.nameByType.end() ? nullptr : Find(it->second);
}

std::string TypeRegistry::NameOf(std::type_index type) {
    auto& r = Registry();
    auto it = r.nameByType.find(type);
    return it != r.nameByType.end() ? it->second : Demangled(type);
}

std::vector<std::string> TypeRegistry::Names(TypeKind kind) {
    std::vector<std::string> names;
    for (auto& [name, info] : Registry().byName)
        if (info.kind == kind) names.push_back(name);
    return names;
}
