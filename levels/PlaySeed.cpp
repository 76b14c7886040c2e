#include "levels/PlaySeed.h"

#include "kit/ListExtensions.h"
#include "platform/core/Random.h"

void PlaySeed::UseNext(uint32_t seed) {
    next_ = seed;
}

uint32_t PlaySeed::Begin() {
    // Fresh seeds stay below 2^31, so a report's seed is a plain whole number for every tool.
    current_ = next_ ? *next_ : static_cast<uint32_t>(Random::Generator()() & 0x7FFFFFFFu);
    next_.reset();
    Random::InitState(current_);
    Vek::ListExtensions::SeedShuffle(current_);
    return current_;
}
