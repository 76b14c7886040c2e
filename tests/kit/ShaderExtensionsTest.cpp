/*
 * Checks that AtlasToSpriteRatio divides the longer side of the texture by the longer side of the
 * sprite's rectangle. One renderer is given a new sprite for each row of a table.
 */
#include <gtest/gtest.h>

#include "kit/ShaderExtensions.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using ShaderExtensionsTest = EngineTest;

TEST_F(ShaderExtensionsTest, AtlasToSpriteRatioDividesTheLargerSides) {
    struct Case {
        int textureWidth, textureHeight;
        Rect rect;
        float ratio;
    };
    // The longer sides may lie on different axes: 512 x 2048 with a 100 x 50 rectangle gives 2048
    // / 100 = 20.48. The rectangle's offset plays no part.
    const Case cases[] = {
        {1024, 512, {0, 0, 128, 256}, 4.0f},  // texture side 1024, sprite side 256
        {512, 2048, {64, 64, 100, 50}, 20.48f},
        {256, 256, {0, 0, 256, 256}, 1.0f},
        {256, 256, {0, 0, 0, 0}, 0.0f},  // an empty rectangle has no ratio
    };
    auto* renderer = Make("Sprite")->AddComponent<SpriteRenderer>();
    // A renderer without a sprite gives 0 too.
    EXPECT_EQ(Vek::ShaderExtensions::AtlasToSpriteRatio(*renderer), 0.0f);
    for (const Case& c : cases) {
        Sprite sprite;
        sprite.textureWidth = c.textureWidth;
        sprite.textureHeight = c.textureHeight;
        sprite.rect = c.rect;
        renderer->sprite = &sprite;
        EXPECT_FLOAT_EQ(Vek::ShaderExtensions::AtlasToSpriteRatio(*renderer), c.ratio);
    }
}

}  // namespace
