// A parameterless event of the UI (a button's click): listeners added in code, and persistent listeners
// from content, each a component and the name of one of its registered methods (platform/MethodTable.h):
//
//   "onClick": {"calls": [{"target": "#4/ReloadSceneButton", "method": "Reload"}]}
//
// Invoke calls the persistent listeners first, in order, then the code listeners in the order added.
// A persistent listener whose target was destroyed is skipped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

class UIEvent {
  public:
    // One listener from content.
    struct PersistentCall {
        Ref<Component> target;
        std::string method;
        void Fields(FieldVisitor& v);
    };

    // Adds a code listener; the id removes it again.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    // Removes every code listener (the persistent ones stay, as in content).
    void RemoveAllListeners();
    // Code listeners currently added.
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    const std::vector<PersistentCall>& persistentCalls() const { return calls_; }
    void AddPersistentCall(Ref<Component> target, const std::string& method);

    void Invoke();

    void Fields(FieldVisitor& v);

  private:
    struct Listener {
        int id;
        std::function<void()> call;
    };
    std::vector<PersistentCall> calls_;
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};
