// The progression table: regions of levels, each from its first level on, with the reward of its goal.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Asset.h"

// One region: where it starts (a zero-based level count) and the reward for reaching its goal.
struct RegionProgressSettings {
    int32_t startLevel = 0;
    int32_t levelGoalReward = 0;

    void Fields(FieldVisitor& v);
    bool operator==(const RegionProgressSettings&) const = default;
};

class ProgressionSettings : public Asset {
  public:
    // The regions, in order of their start.
    std::vector<RegionProgressSettings> regionProgressSettings;

    // The last region whose startLevel is at most shownLevel - 1; a fresh record (0, 0) when none is.
    RegionProgressSettings RegionFor(int32_t shownLevel) const;

    void Fields(FieldVisitor& v) override;
};
