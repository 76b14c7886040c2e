/*
 * Registers the sprite asset type and hands its fields to a visitor under the names data files
 * use.
 */
#include "platform/content/Sprite.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_ASSET(Sprite);

void Sprite::Fields(FieldVisitor& v) {
    v("texture", texture);
    v("textureWidth", textureWidth);
    v("textureHeight", textureHeight);
    v("rect", rect);
    v("pivot", pivot);
    v("pixelsPerUnit", pixelsPerUnit);
}
