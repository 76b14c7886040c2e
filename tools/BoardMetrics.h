// How hard a board plays, measured on its compact model: its size, how deep its bands are stacked, how
// much of it is hidden, how much the solver had to search and how often it met a dead end, and how many
// random sensible plays win. The level tool orders and tunes the catalogue by these.
#pragma once

#include <cstdint>
#include <random>

#include "solver/PlayModel.h"
#include "solver/Solver.h"

struct BoardMetrics {
    int bands = 0;
    // The longest chain of bands lying one on the next (1 when no band lies on another).
    int layers = 0;
    // Share of the bands shown hidden at the start.
    double hiddenShare = 0;
    // The solver's verdict and search size, and the share of searched positions that were dead ends.
    Solver::Verdict verdict = Solver::Verdict::Undecided;
    int64_t positions = 0;
    double deadEndShare = 0;
    // Share of random sensible plays that win: each play takes a band that can be taken, one completing
    // three of a colour when there is one, else any at random.
    double playoutWinShare = 0;
    // One figure for the curve: the share of playouts lost, times the bands, raised by the hidden share
    // (0 for a board every play wins).
    double difficulty = 0;

    struct Options {
        Solver::Options solver;
        int playouts = 400;
        uint32_t seed = 1;
    };

    static BoardMetrics Measure(const PlayModel& start, const Options& options);
    // One random sensible play from start to its outcome; true when it wins.
    static bool Playout(const PlayModel& start, std::mt19937& random);
};
