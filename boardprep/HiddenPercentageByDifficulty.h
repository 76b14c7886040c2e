// One row of a board's hidden-band shares: for boards of one difficulty, the range of the share of bands
// to hide.
#pragma once

#include "boardprep/LevelDifficulty.h"

class FieldVisitor;

struct HiddenPercentageByDifficulty {
    // The difficulty this row applies to.
    LevelDifficulty difficulty = LevelDifficulty::Easy;
    // Ends of the share of the board's bands to hide, as fractions (1.0 = all).
    float minPercentage = 0.0f;
    float maxPercentage = 0.0f;

    // A share drawn uniformly between minPercentage and maxPercentage, both ends included.
    float GetRandomPercentage() const;

    void Fields(FieldVisitor& v);
};
