// A string-keyed publish and subscribe hub for code that does not know the other side.
//
// Events without an argument and events with one argument live in two separate registries: one name
// used both ways denotes two different events. A one-argument event keeps the argument type its name was
// first subscribed with; using the name with another type throws InvalidCastError and changes nothing.
// Names are compared exactly. Registered names stay registered for the life of the program.
//
// Listeners are Vek::Events::Listener values (see kit/Listener.h). A free function can be passed
// directly to AddListener and StopListening; a lambda is unsubscribed through the Listener it was
// subscribed with. A string literal passed to the one-argument TriggerEvent is sent as a std::string.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "kit/Listener.h"
#include "kit/MulticastEvent.h"
#include "platform/core/Errors.h"

namespace Vek::Events {

class EventsManager {
  public:
    EventsManager() = delete;

    // Subscribes a parameterless callback to a name.
    static void AddListener(const std::string& triggerType, const Listener<void()>& listener);
    // Unsubscribes a parameterless callback; nothing when the name or the callback is not subscribed.
    static void StopListening(const std::string& triggerType, const Listener<void()>& listener);
    // Calls every parameterless subscriber of the name, in subscription order.
    static void TriggerEvent(const std::string& eventName);

    // Subscribes a callback taking a T to a name.
    template <typename T>
    static void AddListener(const std::string& triggerType, const Listener<void(T)>& listener) {
        auto& events = eventsHashtable();
        auto found = events.find(triggerType);
        if (found == events.end()) {
            auto created = std::make_unique<ArgumentEvent<T>>();
            created->event.AddListener(listener);
            events.emplace(triggerType, std::move(created));
            return;
        }
        As<T>(triggerType, *found->second).AddListener(listener);
    }

    // Unsubscribes a callback taking a T; nothing when the name or the callback is not subscribed.
    template <typename T>
    static void StopListening(const std::string& triggerType, const Listener<void(T)>& listener) {
        auto& events = eventsHashtable();
        auto found = events.find(triggerType);
        if (found == events.end()) return;
        As<T>(triggerType, *found->second).RemoveListener(listener);
    }

    // Calls every subscriber of the name with result, in subscription order.
    template <typename T>
    static void TriggerEvent(const std::string& eventName, const T& result) {
        if constexpr (std::is_array_v<T> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>) {
            TriggerEvent<std::string>(eventName, std::string(result));
        } else {
            auto& events = eventsHashtable();
            auto found = events.find(eventName);
            if (found == events.end()) return;
            As<T>(eventName, *found->second).Invoke(result);
        }
    }

    // Wraps any other callable (a free function, a lambda) in a Listener and subscribes it.
    template <detail::NotListener F>
    static void AddListener(const std::string& triggerType, F&& callback) {
        AddListener(triggerType, Listener(std::forward<F>(callback)));
    }

    // Wraps a free function in a Listener and unsubscribes it (a lambda never matches: keep its Listener).
    template <detail::NotListener F>
    static void StopListening(const std::string& triggerType, F&& callback) {
        StopListening(triggerType, Listener(std::forward<F>(callback)));
    }

  private:
    // A one-argument event whose argument type is known only at run time.
    struct AnyArgumentEvent {
        virtual ~AnyArgumentEvent() = default;
    };

    template <typename T>
    struct ArgumentEvent final : AnyArgumentEvent {
        MulticastEvent<void(T)> event;
    };

    // The stored event as one of argument type T, or InvalidCastError.
    template <typename T>
    static MulticastEvent<void(T)>& As(const std::string& name, AnyArgumentEvent& stored) {
        auto* typed = dynamic_cast<ArgumentEvent<T>*>(&stored);
        if (!typed) ThrowArgumentTypeMismatch(name);
        return typed->event;
    }

    [[noreturn]] static void ThrowArgumentTypeMismatch(const std::string& name);

    static std::unordered_map<std::string, MulticastEvent<void()>>& eventDictionary();
    static std::unordered_map<std::string, std::unique_ptr<AnyArgumentEvent>>& eventsHashtable();
};

}  // namespace Vek::Events
