#include "puzzle/Nail.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(Nail);

void Nail::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("anim", anim);
}
