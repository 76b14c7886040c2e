/*
 * Steps a damped vector towards a target and checks convergence, a zero time step and the speed
 * limit, with the velocity carried from call to call by reference.
 */
#include <gtest/gtest.h>

#include <limits>

#include "kit/Damping.h"

using Vek::Damping;

namespace {

constexpr float Infinite = std::numeric_limits<float>::infinity();
constexpr float Frame = 1.0f / 60.0f;

TEST(DampingTest, ApproachesTheTargetWithoutOvershootAndSettlesThere) {
    Vector2 value, velocity;
    const Vector2 target{3, -4};
    // Starts at the distance from the origin to (3, -4), which is 5, so the first step is checked
    // too.
    float lastDistance = 5;
    // 300 frames of 1/60 s make 5 s, ten times the smoothing time of 0.5 s, which leaves room to
    // settle.
    for (int i = 0; i < 300; ++i) {
        value = Damping::SmoothDamp(value, target, velocity, 0.5f, Infinite, Frame);
        float distance = Vector2::Distance(value, target);
        ASSERT_LE(distance, lastDistance + 1e-6f) << "step " << i;
        ASSERT_GE(Vector2::Dot(target - value, target), -1e-4f) << "never past the target, step " << i;
        lastDistance = distance;
    }
    EXPECT_NEAR(value.x, 3.0f, 1e-3f);
    EXPECT_NEAR(value.y, -4.0f, 1e-3f);
    EXPECT_NEAR(velocity.magnitude(), 0.0f, 1e-2f);
}

TEST(DampingTest, ZeroTimeStepKeepsTheValueAndItsVelocity) {
    Vector2 velocity{2, 0};
    Vector2 value = Damping::SmoothDamp({1, 1}, {5, 5}, velocity, 0.3f, Infinite, 0.0f);
    EXPECT_EQ(value, Vector2(1, 1));
    EXPECT_EQ(velocity, Vector2(2, 0));
}

TEST(DampingTest, SpeedLimitBoundsHowFarOneStepGoes) {
    Vector2 velocity;
    // The limit gives 10 * 0.1 = 1 unit, tighter than the 5 units that speed 10 covers in a 0.5 s
    // step.
    Vector2 value = Damping::SmoothDamp({0, 0}, {1000, 0}, velocity, 0.1f, 10.0f, 0.5f);
    EXPECT_GT(value.x, 0.0f);
    EXPECT_LE(value.x, 10.0f * 0.1f) << "the change is limited to maxSpeed times the smoothing time";
}

}  // namespace
