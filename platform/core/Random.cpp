#include "platform/core/Random.h"

#include <cmath>

std::mt19937& Random::Generator() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

uint32_t Random::Below(std::mt19937& source, uint32_t bound) {
    if (bound == 0) return 0;
    // Multiply and shift (Lemire): the high half of draw × bound, drawn again while the low half falls
    // among the few values that would favour some results. The native library drew its integers this way,
    // so the seeds reported natively deal as they did.
    uint64_t product = uint64_t{source()} * bound;
    auto low = static_cast<uint32_t>(product);
    if (low < bound) {
        const uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = uint64_t{source()} * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

float Random::Unit(std::mt19937& source) {
    // The draw rounded to a float, over 2^32; a draw that rounds up to 1 is held just below it. The same
    // value as the native library's float distribution gave.
    const float unit = static_cast<float>(source()) / 4294967296.0f;
    return unit < 1.0f ? unit : std::nextafter(1.0f, 0.0f);
}

float Random::value() {
    return Unit(Generator());
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + Below(Generator(), span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * value();
}
