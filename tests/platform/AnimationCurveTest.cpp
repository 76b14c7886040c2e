/*
 * Checks a keyed curve's values, tangents and key order. Smoothed puts the given values at times
 * 0, 1, 2 and so on, and smooths tangents once the last key is in, since a key's tangent depends
 * on its neighbours. The tests then read the curve back between, at and beyond its keys.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/AnimationCurve.h"

namespace {
AnimationCurve Smoothed(const std::vector<float>& values, float weight = 0.0f) {
    AnimationCurve c;
    for (size_t i = 0; i < values.size(); ++i) c.AddKey(static_cast<float>(i), values[i]);
    for (int i = 0; i < c.length(); ++i) c.SmoothTangents(i, weight);
    return c;
}

TEST(AnimationCurveTest, PassesThroughItsKeysAndHoldsTheEndValuesOutsideThem) {
    AnimationCurve c = Smoothed({1.0f, 3.0f, 2.0f, 5.0f});
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(c.Evaluate(static_cast<float>(i)), c[i].value);
    EXPECT_FLOAT_EQ(c.Evaluate(-2.0f), 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(9.0f), 5.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurveTest, EvenlyRisingKeysGiveAStraightLine) {
    AnimationCurve c = Smoothed({0.0f, 2.0f, 4.0f, 6.0f});
    for (float t : {0.25f, 0.5f, 1.3f, 2.75f}) EXPECT_NEAR(c.Evaluate(t), 2.0f * t, 1e-5f);
}

TEST(AnimationCurveTest, APeakKeyIsFlatAndNoSegmentOvershootsItsKeys) {
    AnimationCurve c = Smoothed({0.0f, 4.0f, 0.0f, 0.1f, 10.0f});
    EXPECT_FLOAT_EQ(c[1].inTangent, 0.0f);
    EXPECT_FLOAT_EQ(c[1].outTangent, 0.0f);
    // Steps t from 0 to 3.99, so i is at most 3 and c[i + 1] at most the last key, 4.
    for (int k = 0; k < 400; ++k) {
        float t = k / 100.0f;
        int i = static_cast<int>(t);
        float lo = std::min(c[i].value, c[i + 1].value), hi = std::max(c[i].value, c[i + 1].value);
        float v = c.Evaluate(t);
        EXPECT_GE(v, lo - 1e-5f) << t;
        EXPECT_LE(v, hi + 1e-5f) << t;
    }
}

TEST(AnimationCurveTest, KeysStaySortedAndOneTimeHoldsOneKey) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(2.0f, 1.0f), 0);
    EXPECT_EQ(c.AddKey(0.0f, 5.0f), 0);
    EXPECT_EQ(c.AddKey(1.0f, 3.0f), 1);
    // A taken time is refused with -1 and the first key keeps its value; otherwise AddKey returns
    // the index where the key landed.
    EXPECT_EQ(c.AddKey(1.0f, 9.0f), -1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_FLOAT_EQ(c[1].value, 3.0f);
    c.SmoothTangents(7, 0.0f);  // out of range: nothing
}
}  // namespace
