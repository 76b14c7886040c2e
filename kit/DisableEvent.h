// A parameterless action for editor-bound events (buttons, animation events): deactivates objects.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Vek {

class DisableEvent : public Behaviour {
  public:
    // The objects to deactivate, in order.
    std::vector<Ref<GameObject>> objectsToDisable;

    // Deactivates each object of objectsToDisable in order.
    void DisableObject();

    void Fields(FieldVisitor& v) override;
};

}  // namespace Vek
