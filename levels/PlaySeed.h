// The seed of one play of a level. Every random source is seeded with it just before the board is
// created (its colours, hidden bands and anything else drawn at random follow from it), and the
// analytics start report carries it, so a reported game replays through the harness: `seed S` then the
// level.
#pragma once

#include <cstdint>
#include <optional>

class PlaySeed {
  public:
    // The next play uses this seed instead of a fresh one (the harness's `seed`).
    static void UseNext(uint32_t seed);
    // Starts a play: the given seed, else a fresh one drawn from the random source; seeds every random
    // source with it and returns it.
    static uint32_t Begin();
    // The seed of the play begun last (0 before any).
    static uint32_t Current() { return current_; }

  private:
    static inline std::optional<uint32_t> next_;
    static inline uint32_t current_ = 0;
};
