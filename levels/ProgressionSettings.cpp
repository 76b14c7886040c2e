/*
 * Finds the reward region that a shown level number falls in.
 */
#include "levels/ProgressionSettings.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_ASSET(ProgressionSettings);

void RegionProgressSettings::Fields(FieldVisitor& v) {
    v("startLevel", startLevel);
    v("levelGoalReward", levelGoalReward);
}

RegionProgressSettings ProgressionSettings::RegionFor(int32_t shownLevel) const {
    const int64_t played = static_cast<int64_t>(shownLevel) - 1;
    // Searches from the end, so the list must be sorted by startLevel. With starts 0, 10 and 25,
    // shown level 11 gives played 10 and the second region.
    for (auto it = regionProgressSettings.rbegin(); it != regionProgressSettings.rend(); ++it)
        if (it->startLevel <= played) return *it;
    return {};
}

void ProgressionSettings::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("regionProgressSettings", regionProgressSettings);
}
