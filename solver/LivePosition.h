// The live game's position in the compact model: which bands are on the board, the rack's copies in
// slot order, the undo list, the cleared count and the outcome. The model assumes a rack at rest, so a
// position is read only between matches.
#pragma once

#include <string>

#include "solver/PlayModel.h"

class LivePosition {
  public:
    // Sets play (made over the live board's model) to the live position; empty, or why it cannot be read.
    static std::string Read(PlayModel& play);
    // The rack is at rest: no match is being cleared or waiting to be, so the model describes it.
    static bool RackAtRest();
};
