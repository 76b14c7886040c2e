// A parameterless action for editor-bound events (buttons, animation events): activates one object.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Vek {

class EnableEvent : public Behaviour {
  public:
    // The object to activate.
    Ref<GameObject> objectToEnable;

    // Activates objectToEnable.
    void EnableObject();

    void Fields(FieldVisitor& v) override;
};

}  // namespace Vek
