/*
 * Switches on one scene object when called; the reference is exposed to the field visitor under
 * the key objectToEnable.
 */
#include "kit/EnableEvent.h"

#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"

REGISTER_COMPONENT_NAMED(Vek::EnableEvent, "Vek.EnableEvent");

namespace Vek {

void EnableEvent::EnableObject() {
    objectToEnable->SetActive(true);
}

void EnableEvent::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("objectToEnable", objectToEnable);
}

}  // namespace Vek
