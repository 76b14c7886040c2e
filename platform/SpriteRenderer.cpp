/*
 * Registers the component and visits the Renderer fields first, then the sprite, tint and flip
 * flags.
 */
#include "platform/SpriteRenderer.h"

#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"

REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("sprite", sprite);
    v("color", color);
    v("flipX", flipX);
    v("flipY", flipY);
}
