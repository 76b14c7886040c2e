/*
 * Switches off a list of objects on request; the list is also passed to the field visitor, and an
 * empty one does nothing.
 */
#include "kit/DisableEvent.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT_NAMED(Vek::DisableEvent, "Vek.DisableEvent");

namespace Vek {

void DisableEvent::DisableObject() {
    for (const Ref<GameObject>& target : objectsToDisable) target->SetActive(false);
}

void DisableEvent::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("objectsToDisable", objectsToDisable);
}

}  // namespace Vek
