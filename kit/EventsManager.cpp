/*
 * Holds the two registries behind the static event hub and the operations on events without an
 * argument. Subscribing creates a missing entry, while unsubscribing and triggering only look
 * names up, so an unknown name leaves no entry behind.
 */
#include "kit/EventsManager.h"

namespace Vek::Events {

void EventsManager::AddListener(const std::string& triggerType, const Listener<void()>& listener) {
    // operator[] creates the event under a new name.
    eventDictionary()[triggerType].AddListener(listener);
}

void EventsManager::StopListening(const std::string& triggerType, const Listener<void()>& listener) {
    auto& events = eventDictionary();
    auto found = events.find(triggerType);
    if (found != events.end()) found->second.RemoveListener(listener);
}

void EventsManager::TriggerEvent(const std::string& eventName) {
    auto& events = eventDictionary();
    auto found = events.find(eventName);
    if (found != events.end()) found->second.Invoke();
}

void EventsManager::ThrowArgumentTypeMismatch(const std::string& name) {
    throw InvalidCastError("Specified cast is not valid: event \"" + name +
                           "\" was first subscribed with another argument type");
}

std::unordered_map<std::string, MulticastEvent<void()>>& EventsManager::eventDictionary() {
    // Built on the first call, so a subscription made during static initialisation already finds a
    // working map.
    static std::unordered_map<std::string, MulticastEvent<void()>> events;
    return events;
}

std::unordered_map<std::string, std::unique_ptr<EventsManager::AnyArgumentEvent>>&
EventsManager::eventsHashtable() {
    // Owns each event through its untyped base; As recovers the typed event with a dynamic_cast
    // before use.
    static std::unordered_map<std::string, std::unique_ptr<AnyArgumentEvent>> events;
    return events;
}

}  // namespace Vek::Events
