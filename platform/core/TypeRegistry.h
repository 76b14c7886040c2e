// Maps type names used in content files to factories, and C++ types back to those names.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

class Object;

enum class TypeKind { Component, Asset };

struct TypeInfo {
    std::string name;
    TypeKind kind;
    std::type_index type;
    std::function<std::unique_ptr<Object>()> create;
};

class TypeRegistry {
public:
    static void Register(TypeInfo info);
    // Null when no type has that name.
    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(std::type_index type);
    // The registered name, or the C++ name with "::" written as "." when unregistered.
    static std::string NameOf(std::type_index type);
    static std::vector<std::string> Names(TypeKind kind);
};

template <class T>
struct TypeRegistrar {
    TypeRegistrar(const char* name, TypeKind kind) {
        TypeRegistry::Register({name, kind, std::type_index(typeid(T)), [] { return std::make_unique<T>(); }});
    }
};

#define PB_CONCAT_INNER(a, b) a##b
#define PB_CONCAT(a, b) PB_CONCAT_INNER(a, b)
// In one source file per class: makes the class creatable from content under that name.
#define REGISTER_COMPONENT_NAMED(Class, Name) \
    static const TypeRegistrar<Class> PB_CONCAT(typeRegistrar_, __LINE__)(Name, TypeKind::Component)
#define REGISTER_COMPONENT(Class) REGISTER_COMPONENT_NAMED(Class, #Class)
#define REGISTER_ASSET_NAMED(Class, Name) \
    static const TypeRegistrar<Class> PB_CONCAT(typeRegistrar_, __LINE__)(Name, TypeKind::Asset)
#define REGISTER_ASSET(Class) REGISTER_ASSET_NAMED(Class, #Class)
