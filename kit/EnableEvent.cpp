/*
 * Switches on the referenced object when called, and lists that reference after the base fields so
 * reflection reaches it.
 */
#include "kit/EnableEvent.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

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
