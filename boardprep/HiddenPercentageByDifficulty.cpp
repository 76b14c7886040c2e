/*
 * Draws a board's share of bands to hide, afresh on each call, from a range whose ends are
 * described with Ranges::Share.
 */
#include "boardprep/HiddenPercentageByDifficulty.h"

#include "platform/core/Random.h"
#include "platform/core/Reflection.h"

float HiddenPercentageByDifficulty::GetRandomPercentage() const {
    return Random::Range(minPercentage, maxPercentage);
}

void HiddenPercentageByDifficulty::Fields(FieldVisitor& v) {
    v("difficulty", difficulty);
    v("minPercentage", minPercentage, Ranges::Share);
    v("maxPercentage", maxPercentage, Ranges::Share);
}
