// Sprite measurements that shaders need.
#pragma once

class SpriteRenderer;

namespace Vek {

class ShaderExtensions {
  public:
    ShaderExtensions() = delete;

    // The larger side of the sprite's texture divided by the larger side of the sprite's rectangle within
    // it (how many times the sprite fits across its atlas). 0 when the renderer has no sprite or the
    // sprite's rectangle is empty.
    static float AtlasToSpriteRatio(const SpriteRenderer& renderer);
};

}  // namespace Vek
