// A picture cut out of a texture: the texture, its size in pixels and the rectangle the sprite covers.
#pragma once

#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"

class Sprite : public Asset {
  public:
    // Resource path of the texture (often an atlas holding many sprites).
    std::string texture;
    // Size of the whole texture in pixels.
    int textureWidth = 0;
    int textureHeight = 0;
    // The sprite's rectangle within the texture, in pixels (x, y from the bottom left).
    Rect rect;
    // Pivot within the rectangle, 0..1 on each axis.
    Vector2 pivot = {0.5f, 0.5f};
    // Texture pixels per world unit when drawn by a sprite renderer.
    float pixelsPerUnit = 100.0f;

    void Fields(FieldVisitor& v) override;
};
