// Draws a sprite in the world, tinted by a colour.
#pragma once

#include "platform/content/Sprite.h"
#include "platform/core/Animatable.h"
#include "platform/render/Renderer.h"

class SpriteRenderer : public Renderer, public ColorAnimatable {
  public:
    Ref<Sprite> sprite;
    // Tint multiplied into the sprite; its alpha is the sprite's opacity.
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    Color& AnimatedColor() override { return color; }

    void Fields(FieldVisitor& v) override;
};
