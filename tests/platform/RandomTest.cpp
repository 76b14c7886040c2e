// The shared random source's draws: pinned for a seed (a reported play replays only while they stay as
// they are, on every target alike), uniform, and inside their ranges at the extremes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/Random.h"

namespace {

TEST(Random, ASeedDrawsWhatItAlwaysHas) {
    Random::InitState(2024);
    std::vector<int> indices;
    for (int i = 0; i < 6; ++i) indices.push_back(Random::Range(0, 10));
    EXPECT_EQ(indices, (std::vector<int>{5, 7, 6, 7, 1, 5}));
    EXPECT_FLOAT_EQ(Random::value(), 0.0438085645f);
    EXPECT_FLOAT_EQ(Random::value(), 0.893047392f);
    EXPECT_FLOAT_EQ(Random::value(), 0.205018952f);
    EXPECT_FLOAT_EQ(Random::Range(0.25f, 0.5f), 0.496825397f);
}

TEST(Random, IntegerDrawsStayInTheirRangeEvenAtTheExtremes) {
    Random::InitState(3);
    struct Case {
        int min, max;
    };
    for (const Case c :
         {Case{INT_MIN, INT_MAX}, Case{-5, -2}, Case{INT_MAX - 1, INT_MAX}, Case{INT_MIN, INT_MIN + 1}}) {
        for (int i = 0; i < 200; ++i) {
            const int drawn = Random::Range(c.min, c.max);
            EXPECT_GE(drawn, c.min);
            EXPECT_LT(drawn, c.max);
        }
    }
    // An empty or reversed range gives its lower end and draws nothing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(7, 3), 7);
    std::mt19937 source(1);
    EXPECT_EQ(Random::Below(source, 0), 0u);
    EXPECT_EQ(Random::Below(source, 1), 0u);
}

TEST(Random, BelowFavoursNoValueEvenForBoundsNearTheGeneratorsRange) {
    // With a bound of three quarters of the generator's range, a plain remainder would give the lowest
    // third of the values half of all draws.
    std::mt19937 source(7);
    const uint32_t bound = 3u << 30;
    const int draws = 30000;
    int lowest = 0;
    for (int i = 0; i < draws; ++i) {
        const uint32_t drawn = Random::Below(source, bound);
        ASSERT_LT(drawn, bound);
        lowest += drawn < (1u << 30);
    }
    // A third expected; 5 standard deviations is about 400.
    EXPECT_NEAR(lowest, draws / 3, 400);

    // Small bounds: every value about equally often.
    std::vector<int> counts(6);
    for (int i = 0; i < 6000; ++i) ++counts[Random::Below(source, 6)];
    for (int count : counts) EXPECT_NEAR(count, 1000, 150);
}

TEST(Random, UnitAndFloatDrawsStayInsideTheirRanges) {
    std::mt19937 source(11);
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float unit = Random::Unit(source);
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);
        low = std::min(low, unit);
        high = std::max(high, unit);
    }
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    Random::InitState(11);
    for (int i = 0; i < 1000; ++i) {
        const float share = Random::Range(0.2f, 0.35f);
        ASSERT_GE(share, 0.2f);
        ASSERT_LE(share, 0.35f);
    }
    EXPECT_EQ(Random::Range(0.3f, 0.3f), 0.3f);
}

}  // namespace
