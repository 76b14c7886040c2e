// An event with an ordered list of listeners.
#pragma once

#include <algorithm>
#include <vector>

#include "kit/Listener.h"

namespace Vek::Events {

template <typename Signature>
class MulticastEvent;

// Listeners are held in subscription order; the same listener subscribed twice is held, and called, twice.
template <typename... Args>
class MulticastEvent<void(Args...)> {
  public:
    using ListenerType = Listener<void(Args...)>;

    // Appends a listener; an empty one is ignored.
    void AddListener(const ListenerType& listener) {
        if (listener) listeners.push_back(listener);
    }

    // Removes the latest subscription of an equal listener; nothing when there is none.
    void RemoveListener(const ListenerType& listener) {
        auto found = std::find(listeners.rbegin(), listeners.rend(), listener);
        if (found != listeners.rend()) listeners.erase(std::next(found).base());
    }

    // Calls every listener in subscription order. The list is taken at the start of the call: listeners
    // added or removed by a listener take effect from the next call on.
    void Invoke(const Args&... args) const {
        if (listeners.empty()) return;
        const std::vector<ListenerType> snapshot = listeners;
        for (const ListenerType& listener : snapshot) listener(args...);
    }

    // Number of subscriptions held.
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

  private:
    std::vector<ListenerType> listeners;
};

}  // namespace Vek::Events
