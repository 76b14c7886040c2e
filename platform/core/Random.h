// The engine's shared random source. Seedable, so tests and QA scripts replay exactly.
#pragma once

#include <cstdint>
#include <random>

class Random {
public:
    static void InitState(uint32_t seed);
    // Uniform in [0, 1].
    static float value();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static std::mt19937& Generator();
};
