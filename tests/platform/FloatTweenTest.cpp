/*
 * Checks that a float tween hands its setter the right values on the right frames, and that the
 * easing curves hit known points. The fixture steps 0.25 s frames and collects the values in a
 * list, so a test compares a whole run, including frames after the end where nothing more may
 * arrive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/FloatTween.h"
#include "platform/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {
class FloatTweenTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Quarter seconds are exact in binary floating point, so the values can be compared for
        // equality.
        HeadlessBackend::frameSeconds = 0.25f;
    }
    // Without a target the tween is tied to no object's lifetime.
    TweenHandle Start(float from, float to, float duration, const Object* target = nullptr) {
        return FloatTween::To(
            from, to, duration, [this](float v) { values.push_back(v); }, target);
    }
    std::vector<float> values;
};

TEST_F(FloatTweenTest, AppliesOneValuePerFrameFromTheNextFrameAndEndsExactlyOnTheEndValue) {
    TweenHandle t = Start(2.0f, 4.0f, 1.0f);
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(FloatTween::ActiveCount(), 1);
    Frames(6);
    // A quarter of the way from 2 to 4 is 0.5 per frame; the fifth and sixth frames add nothing.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 3.0f, 3.5f, 4.0f}));
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(FloatTween::ActiveCount(), 0);
}

TEST_F(FloatTweenTest, EaseShapesTheValuesBetweenTheEnds) {
    Start(0.0f, 1.0f, 1.0f).SetEase(Ease::InQuad);
    Frames(4);
    // The eased value is the progress squared: 0.25 gives 0.0625 and 0.75 gives 0.5625.
    EXPECT_EQ(values, (std::vector<float>{0.0625f, 0.25f, 0.5625f, 1.0f}));
}

TEST_F(FloatTweenTest, KillStopsWhereItIsWithoutTheEndValue) {
    TweenHandle t = Start(0.0f, 1.0f, 1.0f);
    Frames(2);
    t.Kill();
    Frames(4);
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(FloatTween::ActiveCount(), 0);
    t.Kill();  // a second kill, and a kill of an empty handle, are harmless
    TweenHandle().Kill();
}

TEST_F(FloatTweenTest, ASetterMayKillItsOwnTween) {
    // Declared first because the setter refers to it; it is filled before the setter's first call,
    // which waits for the next frame.
    TweenHandle t;
    t = FloatTween::To(0.0f, 1.0f, 1.0f, [&](float v) {
        values.push_back(v);
        t.Kill();
    });
    Frames(3);
    EXPECT_EQ(values, (std::vector<float>{0.25f}));
}

TEST_F(FloatTweenTest, ZeroDurationAppliesTheEndValueOnTheNextFrame) {
    Start(0.0f, 3.0f, 0.0f);
    Frames(3);
    EXPECT_EQ(values, (std::vector<float>{3.0f}));
}

TEST_F(FloatTweenTest, StopsSilentlyOnceItsTargetIsDestroyed) {
    GameObject* target = Make("target");
    TweenHandle t = Start(0.0f, 1.0f, 1.0f, target);
    Frames(1);
    DestroyImmediate(target);
    Frames(3);
    // Losing the target ends the tween like a kill, without applying the end value.
    EXPECT_EQ(values, (std::vector<float>{0.25f}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(FloatTweenTest, RunsInScaledTime) {
    Time::timeScale = 0.5f;
    Start(0.0f, 1.0f, 1.0f);
    Frames(2);
    // A frame counts as 0.25 * 0.5 = 0.125 s.
    EXPECT_EQ(values, (std::vector<float>{0.125f, 0.25f}));
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on Linear being the first enumerator and InOutBack the last, with no gaps between.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBack); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f);
    }
}

TEST(EaseTest, MidpointsOfTheCommonEases) {
    struct Case {
        Ease ease;
        float half;
    };
    // For example, OutCubic gives 1 - 0.5^3 = 0.875, and OutSine gives the sine of 45 degrees.
    for (Case c : {Case{Ease::Linear, 0.5f}, Case{Ease::InQuad, 0.25f}, Case{Ease::OutQuad, 0.75f},
                   Case{Ease::InOutQuad, 0.5f}, Case{Ease::InCubic, 0.125f}, Case{Ease::OutCubic, 0.875f},
                   Case{Ease::InOutSine, 0.5f}, Case{Ease::OutSine, 0.70710678f}}) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-6f);
    }
}
}  // namespace
