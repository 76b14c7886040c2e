#include <gtest/gtest.h>

#include "platform/backend/gl/PhoneLayout.h"

namespace {
struct FitCase {
    int fbWidth, fbHeight;
    int x, y, width, height;
};

TEST(PhoneLayout, FitsThePhoneShapeCentredWithBars) {
    const FitCase cases[] = {
        {1080, 2340, 0, 0, 1080, 2340},   // exactly the phone shape: no bars
        {1000, 1000, 269, 0, 462, 1000},  // square window: bars left and right
        {400, 2000, 0, 566, 400, 867},    // very tall window: bars above and below
        {1920, 1080, 711, 0, 498, 1080},  // landscape monitor
    };
    for (const auto& c : cases) {
        PhoneLayout l = PhoneLayout::Fit(c.fbWidth, c.fbHeight);
        SCOPED_TRACE(std::to_string(c.fbWidth) + "x" + std::to_string(c.fbHeight));
        EXPECT_EQ(l.x, c.x);
        EXPECT_EQ(l.y, c.y);
        EXPECT_EQ(l.width, c.width);
        EXPECT_EQ(l.height, c.height);
    }
}

TEST(PhoneLayout, EmptyFramebufferGivesAnEmptyViewport) {
    PhoneLayout l = PhoneLayout::Fit(0, 600);
    EXPECT_EQ(l.width, 0);
    EXPECT_EQ(l.height, 0);
    EXPECT_FALSE(l.Contains({0, 0}));
}

TEST(PhoneLayout, WindowPointsBecomeGameScreenPixelsWithYUp) {
    // A 500x500 window drawn at twice the pixels (a high-density screen): framebuffer 1000x1000.
    PhoneLayout l = PhoneLayout::Fit(1000, 1000, 2.0f);
    ASSERT_EQ(l.x, 269);
    // The window's top-left corner of the viewport is the game's top-left: (0, height).
    Vector2 topLeft = l.WindowToScreen({269 / 2.0f, 0});
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 1000);
    // The window's bottom is the game's y 0; the centre stays the centre.
    EXPECT_FLOAT_EQ(l.WindowToScreen({250, 500}).y, 0);
    Vector2 centre = l.WindowToScreen({250, 250});
    EXPECT_FLOAT_EQ(centre.x, 231);
    EXPECT_FLOAT_EQ(centre.y, 500);
    EXPECT_TRUE(l.Contains(centre));
    // The bars are off the game screen.
    EXPECT_FALSE(l.Contains(l.WindowToScreen({10, 250})));
    EXPECT_FALSE(l.Contains(l.WindowToScreen({490, 250})));
}
}  // namespace
