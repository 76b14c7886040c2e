// The colours of a board's bands along one order of taking them: every colour comes in a multiple of
// three, and taking the bands in that order never leaves more than a given number of unmatched copies on
// the rack. The board generator gives the order a physical meaning (the top band first), which makes the
// board winnable by construction.
#pragma once

#include <vector>

#include "tools/LevelRandom.h"

class ColourSequence {
  public:
    // Colour indices (0 to colours - 1) for `bands` bands in taking order. bands is rounded down to a
    // multiple of three; colours is clamped to 1..bands/3 and every colour is used; maxPending is raised to
    // at least 2. interleave (0..1) is how much the colours are mixed: 0 tends to finish a colour before
    // starting the next, 1 tends to keep many colours waiting.
    static std::vector<int> Make(int bands, int colours, int maxPending, float interleave,
                                 LevelRandom& random);
    // The most copies waiting on the rack at once when the colours are taken in this order (three of a
    // colour clear at once).
    static int PeakPending(const std::vector<int>& order);
    // True when every colour of the order comes in a multiple of three.
    static bool InThrees(const std::vector<int>& order);
};
