/*
 * Registers the nail component and exposes its animator reference to field visitors.
 */
#include "puzzle/Nail.h"

#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"

REGISTER_COMPONENT(Nail);

void Nail::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("anim", anim);
}
