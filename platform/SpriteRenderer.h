// Draws a sprite in the world, tinted by a colour.
#pragma once

#include "platform/Renderer.h"
#include "platform/Sprite.h"

class SpriteRenderer : public Renderer {
  public:
    Ref<Sprite> sprite;
    // Tint multiplied into the sprite; its alpha is the sprite's opacity.
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    void Fields(FieldVisitor& v) override;
};
