// Methods that content may call by name: a button's persistent click listeners ("ReloadSceneButton" +
// "Reload") and animation events. Each class lists the parameterless methods it offers, once, in its
// source file:
//
//   REGISTER_METHOD(ReloadSceneButton, Reload);
//
// A method registered for a class is found on objects of derived classes too.
#pragma once

#include <functional>
#include <string>

#include "platform/core/TypeRegistry.h"

class Object;

class MethodTable {
  public:
    // Tries the method on an object: false when the object is not of the registering class.
    using Invoker = std::function<bool(Object&)>;
    using Matcher = std::function<bool(const Object&)>;

    static void Register(const std::string& method, Matcher matches, Invoker invoke);
    // True when the object's class (or a base of it) offers the method.
    static bool Has(const Object& target, const std::string& method);
    // Calls the method; false when the object offers none of that name.
    static bool Invoke(Object& target, const std::string& method);
};

template <class T>
struct MethodRegistrar {
    MethodRegistrar(const char* method, void (T::*function)()) {
        MethodTable::Register(
            method, [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; },
            [function](Object& o) {
                T* t = dynamic_cast<T*>(&o);
                if (!t) return false;
                (t->*function)();
                return true;
            });
    }
};

// In the class's source file: lets content call Class::Method() by name.
#define REGISTER_METHOD(Class, Method) \
    static const MethodRegistrar<Class> PB_CONCAT(methodRegistrar_, __LINE__)(#Method, &Class::Method)
