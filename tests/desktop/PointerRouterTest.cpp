#include <gtest/gtest.h>

#include "platform/backend/gl/PointerRouter.h"
#include "platform/core/Input.h"

namespace {
// A 1000 x 1000 framebuffer shown in a 500 x 500 window: the game screen is 462 x 1000 pixels from
// x 269, so window x 250 is its middle and window y 0 its top.
class PointerRouterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        router.SetLayout(PhoneLayout::Fit(1000, 1000, 2.0f));
    }
    void TearDown() override { Input::Reset(); }
    // Applies what was routed, as the engine does at the start of a frame.
    void Frame() { Input::NewFrame(); }
    Vector2 Position() { return static_cast<Vector2>(Input::mousePosition()); }
    PointerRouter router;
};

TEST_F(PointerRouterTest, MouseIsThePrimaryPointerInGameScreenPixels) {
    router.MouseDown({250, 100});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Position(), (Vector2{231, 800}));
    router.MouseMove({260, 150});
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Position(), (Vector2{251, 700}));
    // Released over the bar: still the release of this press, at the point where it happened.
    router.MouseUp({10, 150});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FLOAT_EQ(Position().x, -249);
}

TEST_F(PointerRouterTest, PressOnTheBarsIsNotATouch) {
    router.MouseDown({20, 250});
    router.MouseUp({20, 250});
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(router.pressed());
    // Nor is a touch that starts there, even if it slides onto the game screen.
    router.TouchStart(4, {480, 250});
    router.TouchMove(4, {250, 250});
    router.TouchEnd(4, {250, 250});
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(PointerRouterTest, FirstFingerLeadsUntilItLifts) {
    router.TouchStart(7, {250, 250});
    router.TouchStart(8, {200, 200});  // a second finger: ignored
    router.MouseDown({240, 240});      // the browser's emulated mouse: ignored
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Position(), (Vector2{231, 500}));
    router.TouchMove(8, {100, 100});
    router.TouchEnd(8, {100, 100});
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Position(), (Vector2{231, 500}));
    router.TouchMove(7, {250, 300});
    router.TouchEnd(7, {250, 300});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Position(), (Vector2{231, 400}));
    // Once lifted, the next finger leads.
    router.TouchStart(9, {250, 400});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}
}  // namespace
