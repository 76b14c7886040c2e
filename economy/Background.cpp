/*
 * Lists the stored fields of a background skin and reports an error when a name being read holds a
 * comma; writing does not check it.
 */
#include "economy/Background.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_ASSET(Background);

void Background::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("backgroundName", backgroundName);
    if (v.IsReading() && backgroundName.find(',') != std::string::npos)
        v.Error(v.path() + "/backgroundName", "must not hold a comma");
    v("material", material);
    v("texture", texture);
    v("icon", icon);
    v("color", color);
    v("price", price);
    v("unlockedByProgress", unlockedByProgress);
}
