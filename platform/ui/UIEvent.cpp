/*
 * Keeps calls from content and code listeners in separate lists; only the calls go through Fields,
 * and Invoke runs both.
 */
#include "platform/ui/UIEvent.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Reflection.h"

void UIEvent::PersistentCall::Fields(FieldVisitor& v) {
    v("target", target);
    v("method", method);
    // Reports an unknown method while reading, before any Invoke needs it; a null target passes,
    // since Invoke skips it.
    if (v.IsReading() && target && !MethodTable::Has(*target, method))
        v.Error(v.path() + "/method", "\"" + target->TypeName() + "\" offers no method \"" + method + "\"");
}

int UIEvent::AddListener(std::function<void()> listener) {
    // Ids count up from 1 and are not reused after a removal, so an old id never removes a newer
    // listener.
    int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void UIEvent::RemoveListener(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
        listeners_.end());
}

void UIEvent::RemoveAllListeners() {
    listeners_.clear();
}

void UIEvent::AddPersistentCall(Ref<Component> target, const std::string& method) {
    calls_.push_back({std::move(target), method});
}

void UIEvent::Invoke() {
    // Copies: a listener may add or remove listeners, or destroy the button, while the event runs.
    auto calls = calls_;
    // A listener removed during the event still runs this time; one added waits for the next
    // Invoke.
    auto listeners = listeners_;
    for (const PersistentCall& call : calls) {
        Component* target = call.target.TryGet();
        if (!target) continue;
        if (!MethodTable::Invoke(*target, call.method))
            Debug::LogError("\"" + target->TypeName() + "\" offers no method \"" + call.method + "\".");
    }
    for (const Listener& l : listeners) l.call();
}

void UIEvent::Fields(FieldVisitor& v) {
    v("calls", calls_);
}
