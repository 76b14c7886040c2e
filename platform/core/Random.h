// The engine's shared random source. Seedable, so tests and QA scripts replay exactly.
//
// The generator is the standard Mersenne Twister, whose raw output the language fixes; the draws made from
// it are defined here bit for bit instead of by the standard library's distributions, whose results differ
// between libraries. So one seed deals the same game natively and in the browser build, and natively the
// same game as before.
#pragma once

#include <cstdint>
#include <random>

class Random {
  public:
    static void InitState(uint32_t seed);
    // Uniform in [0, 1).
    static float value();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float from minInclusive up to maxInclusive (within a float's step of it).
    static float Range(float minInclusive, float maxInclusive);
    static std::mt19937& Generator();

    // Uniform integer in [0, bound) drawn from the given generator; 0 when bound is 0.
    static uint32_t Below(std::mt19937& source, uint32_t bound);
    // Uniform in [0, 1), drawn from the given generator.
    static float Unit(std::mt19937& source);
};
