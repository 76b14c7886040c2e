/*
 * Switches off a list of scene objects in one call; the list is exposed to the field visitor under
 * the key objectsToDisable.
 */
#include "kit/DisableEvent.h"

#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"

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
