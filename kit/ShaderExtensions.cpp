#include "kit/ShaderExtensions.h"

#include <algorithm>

#include "platform/render/SpriteRenderer.h"

namespace Vek {

float ShaderExtensions::AtlasToSpriteRatio(const SpriteRenderer& renderer) {
    const Sprite* sprite = renderer.sprite.TryGet();
    if (!sprite) return 0.0f;
    const int textureSide = std::max(sprite->textureWidth, sprite->textureHeight);
    const float spriteSide = std::max(sprite->rect.width, sprite->rect.height);
    // An empty rectangle has no ratio; 0 keeps a shader input finite instead of infinite.
    if (spriteSide <= 0.0f) return 0.0f;
    return static_cast<float>(textureSide) / spriteSide;
}

}  // namespace Vek
