// `pinband-levels solve`: proves boards winnable. Each board is created as the game creates it (in a
// headless game scene with the shipped rack, its preparation recolouring, hiding and turning it), measured
// into the compact model and searched. For each board it prints the verdict and the search size, and for a
// winnable one the winning order as harness lines (tapband NAME, with a wait after each match), ready to
// paste into a QA script after `board PATH`.
//
//   pinband-levels solve FILE|RESOURCE|--all [--slots N] [--seed N] [--max-positions N] [--quiet]
//                        [--content DIR]
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "solver/BoardModel.h"
#include "solver/Solver.h"

// What the solver found about one board.
struct BoardSolution {
    std::string path;
    // Empty when the board was created and searched; else why not.
    std::string error;
    int bands = 0;
    Solver::Result result;
    std::vector<std::string> script;
};

// A board created as the game creates it, measured into the compact model.
struct CreatedBoard {
    // Empty when the board was created and measured; else why not.
    std::string error;
    BoardModel model;
    // How long a match takes to settle on the created rack.
    float settleSeconds = 0;
};

class SolveCommand {
  public:
    // Usage lines for the level tool's help.
    static const char* const Usage;

    // Creates one board template (a resource path such as "Levels/Level1", or a template file) with a rack
    // of rackSlots holder nails, its random sources seeded with seed, and measures it.
    static CreatedBoard CreateBoard(const std::string& path, int rackSlots, uint32_t seed);

    // Solves one board template (a resource path such as "Levels/Level1", or a template file) with a rack
    // of rackSlots holder nails, its random sources seeded with seed.
    static BoardSolution SolveBoard(const std::string& path, int rackSlots, uint32_t seed,
                                    const Solver::Options& options);

    // Runs the subcommand on its arguments (after "solve"). 0 when every board is winnable, 1 when one is
    // not (or cannot be read), 2 on a usage mistake (with the usage on err).
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static int Run(const std::vector<std::string>& args);
};
