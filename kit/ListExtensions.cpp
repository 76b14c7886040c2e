#include "kit/ListExtensions.h"

namespace Vek {

namespace {

// Hands out the seeds of the shuffle generators. A generator of one fixed seed per call would give every
// list of one length the same "random" order on every call and in every run.
std::mt19937& ShuffleSeeds() {
    static std::mt19937 seeds(std::random_device{}());
    return seeds;
}

}  // namespace

void ListExtensions::SeedShuffle(std::uint32_t seed) {
    ShuffleSeeds().seed(seed);
}

std::uint32_t ListExtensions::NextShuffleSeed() {
    return static_cast<std::uint32_t>(ShuffleSeeds()());
}

}  // namespace Vek
