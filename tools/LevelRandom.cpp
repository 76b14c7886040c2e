/*
 * Turns a 64-bit counter into raw draws and derives integers, fractions and weighted picks from
 * them. Every draw advances the same state, so the order and number of calls decide what a seed
 * yields.
 */
#include "tools/LevelRandom.h"

uint64_t LevelRandom::Next() {
    // SplitMix64: every seed, 0 included, gives a full-period stream.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int LevelRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits first, because the distance between two ints can exceed an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw = Next();
    while (draw >= limit) draw = Next();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

float LevelRandom::Value() {
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never
    // rounds up to 1.
    return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
}

int LevelRandom::Weighted(const std::vector<float>& weights) {
    float total = 0.0f;
    for (float w : weights)
        if (w > 0.0f) total += w;
    if (total <= 0.0f) return -1;
    float pick = Value() * total;
    int last = -1;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0.0f) continue;
        last = static_cast<int>(i);
        // With weights 1, 0, 3 and a pick of 2.5, index 0 leaves 1.5, index 1 is skipped and index
        // 2 is returned.
        if (pick < weights[i]) return last;
        pick -= weights[i];
    }
    // Reached when rounding leaves pick at or past the final weight; the last positive one is
    // returned.
    return last;
}
