// The background skins in unlock order, and a level schedule over them: each entry lasts numberOfLevels
// levels, and levelToChange is the level at which the schedule moves past it.
#pragma once

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "economy/Background.h"
#include "platform/core/Asset.h"

// One entry of the list.
struct Backgrounds {
    Ref<Background> background;
    // Levels the skin lasts in the schedule.
    int32_t numberOfLevels = 0;
    // Computed: the level at which the schedule moves past this entry.
    int32_t levelToChange = 0;

    void Fields(FieldVisitor& v);
};

class BackgroundsList : public Asset {
  public:
    std::vector<Backgrounds> backgrounds;

    // Recomputes every levelToChange from level 1; when currentLevel is where the last entry ends, the
    // schedule starts over from currentLevel.
    void UpdateLevelsToChange(int32_t currentLevel);
    // The first entry whose levelToChange lies above currentLevel: (skin, numberOfLevels, levelToChange),
    // or (none, 0, 0).
    std::tuple<Background*, int32_t, int32_t> GetCurrentBackground(int32_t currentLevel) const;
    // The entry after the current one, wrapping to the first: (skin, levelToChange); (none, 0) when empty.
    std::pair<Background*, int32_t> GetNextBackground(int32_t currentLevel) const;
    // The levels of the whole schedule.
    int32_t NumberOfLevelsWithBackground() const;

    void Fields(FieldVisitor& v) override;

  private:
    void ComputeLevelsToChange(int32_t firstLevel);
};
