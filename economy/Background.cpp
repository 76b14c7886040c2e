#include "economy/Background.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_ASSET(Background);

void Background::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("backgroundName", backgroundName);
    v("material", material);
    v("texture", texture);
    v("icon", icon);
    v("color", color);
    v("price", price);
}
