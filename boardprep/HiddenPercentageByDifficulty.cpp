/*
 * Draws anew from the row's range on each call, so a caller needing one stable share must keep it.
 */
#include "boardprep/HiddenPercentageByDifficulty.h"

#include "platform/Random.h"
#include "platform/Reflection.h"

float HiddenPercentageByDifficulty::GetRandomPercentage() const {
    return Random::Range(minPercentage, maxPercentage);
}

void HiddenPercentageByDifficulty::Fields(FieldVisitor& v) {
    v("difficulty", difficulty);
    v("minPercentage", minPercentage);
    v("maxPercentage", maxPercentage);
}
