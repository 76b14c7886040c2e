// Finds a winning tap order for a board, or proves there is none, over the compact rules of PlayModel.
//
// Depth-first search over positions (the bands taken, the rack's copies per colour), remembering every
// position already shown to lose so that no position is searched twice. Moves are tried best first:
// a tap that completes three of a colour, then one that pairs a copy on the rack, then a new colour;
// among equals, the tap that uncovers the most bands. Before searching, counts that make a win
// impossible are reported at once (a colour whose bands are not a multiple of three, a band that can
// never be uncovered).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "solver/PlayModel.h"

class Solver {
  public:
    enum class Verdict { Winnable, Unwinnable, Undecided };

    struct Options {
        // Positions searched before giving up (the verdict is then Undecided).
        int64_t maxPositions = 5'000'000;
    };

    struct Result {
        Verdict verdict = Verdict::Undecided;
        // A winning order of bands to tap (indices into the board model), when winnable.
        std::vector<int> order;
        // Positions searched, and positions remembered as lost.
        int64_t positions = 0;
        int64_t deadPositions = 0;
        // Why the board cannot be won, when known without a search; else empty.
        std::string reason;
    };

    // Searches from the given position.
    static Result Solve(const PlayModel& start, const Options& options);
    static Result Solve(const PlayModel& start) { return Solve(start, Options()); }

    // The order as harness lines: "tapband NAME" for each tap, and "wait SECONDS" after each tap that
    // completes a match, so its animation has finished before the next tap.
    static std::vector<std::string> Script(const PlayModel& start, const std::vector<int>& order,
                                           float settleSeconds);

    // "winnable", "unwinnable" or "undecided".
    static const char* VerdictName(Verdict verdict);
};
