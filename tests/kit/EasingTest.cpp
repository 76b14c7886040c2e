/*
 * Checks the tween curves as plain functions from float to float. Curves are fetched by type and
 * compared with values computed by hand: a table covers both ends and the middle, and further
 * tests look at exact end values, the joins inside piecewise curves, input outside 0 to 1 and
 * types outside the table.
 */
#include <gtest/gtest.h>

#include "kit/Easing.h"
#include "platform/core/Errors.h"

using Vek::Tween::Easing;
using Type = Easing::Type;

namespace {

// One row per curve. ExpoIn at 0.5, for example, is 2^(10 * (0.5 - 1)) = 2^-5 = 0.03125.
struct CurveCase {
    Type type;
    float atZero, atHalf, atOne;
};

// Each curve at its ends and its middle, worked out from the formulas by hand.
const CurveCase curves[] = {
    {Type::Linear, 0.0f, 0.5f, 1.0f},           {Type::QuadraticIn, 0.0f, 0.25f, 1.0f},
    {Type::QuadraticOut, 0.0f, 0.75f, 1.0f},    {Type::QuadraticInOut, 0.0f, 0.5f, 1.0f},
    {Type::CubicIn, 0.0f, 0.125f, 1.0f},        {Type::CubicOut, 0.0f, 0.875f, 1.0f},
    {Type::CubicInOut, 0.0f, 0.5f, 1.0f},       {Type::QuaternaryIn, 0.0f, 0.0625f, 1.0f},
    {Type::QuaternaryOut, 0.0f, 0.9375f, 1.0f}, {Type::QuaternaryInOut, 0.0f, 0.5f, 1.0f},
    {Type::ExpoIn, 0.0f, 0.03125f, 1.0f},       {Type::ExpoOut, 0.0f, 0.96875f, 1.0f},
    {Type::ExpoInOut, 0.0f, 0.5f, 1.0f},        {Type::SineIn, 0.0f, 0.29289322f, 1.0f},
    {Type::SineOut, 0.0f, 0.70710678f, 1.0f},   {Type::SineInOut, 0.0f, 0.5f, 1.0f},
    {Type::ElasticOut, 0.0f, 1.015625f, 1.0f},  {Type::BounceIn, 0.0f, 0.234375f, 1.0f},
    {Type::BounceOut, 0.0f, 0.765625f, 1.0f},   {Type::BounceInOut, 0.0f, 0.5f, 1.0f},
};

TEST(EasingTest, EveryCurveAtZeroHalfAndOne) {
    // Fails when a curve is added to the enumeration without a row in the table above.
    ASSERT_EQ(std::size(curves), static_cast<size_t>(Easing::Count));
    for (const CurveCase& c : curves) {
        const auto ease = Easing::GetEasing(c.type);
        const int n = static_cast<int>(c.type);
        EXPECT_NEAR(ease(0.0f), c.atZero, 1e-6f) << "curve " << n;
        EXPECT_NEAR(ease(0.5f), c.atHalf, 1e-6f) << "curve " << n;
        EXPECT_NEAR(ease(1.0f), c.atOne, 1e-6f) << "curve " << n;
        EXPECT_EQ(Easing::methods()[static_cast<size_t>(n)], ease)
            << "the table is in the enumeration's order";
    }
}

// The plain formula gives ExpoIn(0) = 2^-10, about 0.00098, so an exact 0 needs a case of its own
// in the curve.
TEST(EasingTest, ExactValuesAtTheEnds) {
    struct Exact {
        Type type;
        float x, value;
    } cases[] = {
        {Type::QuadraticInOut, 0.5f, 0.5f}, {Type::ExpoIn, 0.0f, 0.0f},    {Type::ExpoOut, 1.0f, 1.0f},
        {Type::ExpoInOut, 0.0f, 0.0f},      {Type::ExpoInOut, 1.0f, 1.0f}, {Type::ElasticOut, 0.0f, 0.0f},
        {Type::ElasticOut, 1.0f, 1.0f},     {Type::Linear, 0.3f, 0.3f},    {Type::BounceIn, 1.0f, 1.0f},
    };
    for (const Exact& c : cases) {
        EXPECT_EQ(Easing::GetEasing(c.type)(c.x), c.value)
            << "curve " << static_cast<int>(c.type) << " at " << c.x;
    }
    // The last arc is 7.5625 * (1 - 2.625 / 2.75)^2 + 0.984375, which is 1 on paper but can be off
    // by a rounding step in floats.
    EXPECT_NEAR(Easing::GetEasing(Type::BounceOut)(1.0f), 1.0f, 2e-7f) << "one within single precision";
}

TEST(EasingTest, CurveShapesBetweenTheEnds) {
    // The second half of BounceInOut mirrors BounceIn: (1 + BounceIn(0.5)) / 2.
    EXPECT_NEAR(Easing::GetEasing(Type::BounceInOut)(0.75f), 0.6171875f, 1e-6f);
    // The first half is BounceIn at double pace and half height: BounceIn(0.5) / 2 = 0.234375 / 2.
    EXPECT_NEAR(Easing::GetEasing(Type::BounceInOut)(0.25f), 0.1171875f, 1e-6f);
    // Each arc of BounceOut touches 1 where the next one starts.
    const auto bounce = Easing::GetEasing(Type::BounceOut);
    EXPECT_NEAR(bounce(1.0f / 2.75f), 1.0f, 1e-5f);
    // This point and the next are the lowest of the third and fourth arcs, at 2.25 / 2.75 and
    // 2.625 / 2.75.
    EXPECT_NEAR(bounce(0.8181818f), 0.9375f, 1e-6f);
    EXPECT_NEAR(bounce(0.95454544f), 0.984375f, 1e-6f);
    // ElasticOut overshoots inside the interval; ExpoInOut and QuadraticInOut switch halves at 0.5.
    EXPECT_GT(Easing::GetEasing(Type::ElasticOut)(0.2f), 1.0f);
    // In the first half this is 2^(20 * 0.25 - 10) / 2 = 2^-5 / 2 = 0.015625.
    EXPECT_NEAR(Easing::GetEasing(Type::ExpoInOut)(0.25f), 0.015625f, 1e-7f);
    EXPECT_NEAR(Easing::GetEasing(Type::QuadraticInOut)(0.25f), 0.125f, 1e-7f);
    EXPECT_NEAR(Easing::GetEasing(Type::QuadraticInOut)(0.75f), 0.875f, 1e-7f);
}

// The formulas simply carry on outside 0 to 1, so a caller that needs that range must limit x
// itself.
TEST(EasingTest, CurvesAreNotClamped) {
    EXPECT_EQ(Easing::GetEasing(Type::Linear)(-1.0f), -1.0f);
    EXPECT_EQ(Easing::GetEasing(Type::QuadraticIn)(2.0f), 4.0f);
    EXPECT_EQ(Easing::GetEasing(Type::CubicIn)(-2.0f), -8.0f);
}

TEST(EasingTest, TypesOutsideTheTableAreOutOfRange) {
    // With 20 curves counted from 0, this is the first value past the table.
    EXPECT_THROW(Easing::GetEasing(static_cast<Type>(20)), IndexOutOfRangeError);
    EXPECT_THROW(Easing::GetEasing(static_cast<Type>(-1)), IndexOutOfRangeError);
}

}  // namespace
