// The cast behind GetComponent<T> and its relatives. dynamic_cast compares type names on every call, and
// these lookups run many times a frame; its answer depends only on the component's class, so it is worked
// out once per class and T and read from a table afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"

namespace component_cast {
// Offsets from a component to its T part by class number; these mark "not asked yet" and "not a T".
inline constexpr std::ptrdiff_t Unknown = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t NotA = PTRDIFF_MAX;
template <class T>
inline std::vector<std::ptrdiff_t> offsets;
}  // namespace component_cast

// The component as a T, or null: what dynamic_cast<T*> gives.
template <class T>
T* ComponentAs(Component* c) {
    using namespace component_cast;
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        std::vector<std::ptrdiff_t>& table = offsets<T>;
        const size_t index = static_cast<size_t>(c->ClassIndex());
        if (index >= table.size()) table.resize(index + 1, Unknown);
        std::ptrdiff_t offset = table[index];
        if (offset == Unknown) {
            T* cast = dynamic_cast<T*>(c);
            offset = cast ? static_cast<const char*>(static_cast<const void*>(cast)) -
                                static_cast<const char*>(static_cast<const void*>(c))
                          : NotA;
            table[index] = offset;
        }
        if (offset == NotA) return nullptr;
        return static_cast<T*>(static_cast<void*>(reinterpret_cast<char*>(c) + offset));
    }
}
