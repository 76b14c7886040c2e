/*
 * Assigns runs of levels to backgrounds through running totals kept in levelToChange, the first
 * level an entry no longer covers. The lookups only compare against those stored totals, so they
 * follow whatever was last computed or loaded.
 */
#include "economy/BackgroundsList.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_ASSET(BackgroundsList);

void Backgrounds::Fields(FieldVisitor& v) {
    v("background", background);
    v("numberOfLevels", numberOfLevels);
    v("levelToChange", levelToChange);
}

void BackgroundsList::ComputeLevelsToChange(int32_t firstLevel) {
    // Counts 3 and 5 from level 1 give 4 and 9: the first entry covers levels 1 to 3, the second 4
    // to 8.
    int32_t start = firstLevel;
    for (Backgrounds& entry : backgrounds) {
        entry.levelToChange = entry.numberOfLevels + start;
        start = entry.levelToChange;
    }
}

void BackgroundsList::UpdateLevelsToChange(int32_t currentLevel) {
    ComputeLevelsToChange(1);
    // Reaching the last total starts another round from there: at level 9 those counts give 12 and
    // 17.
    if (!backgrounds.empty() && currentLevel == backgrounds.back().levelToChange)
        ComputeLevelsToChange(currentLevel);
}

std::tuple<Background*, int32_t, int32_t> BackgroundsList::GetCurrentBackground(int32_t currentLevel) const {
    for (const Backgrounds& entry : backgrounds)
        if (entry.levelToChange > currentLevel)
            return {entry.background.TryGet(), entry.numberOfLevels, entry.levelToChange};
    return {nullptr, 0, 0};
}

std::pair<Background*, int32_t> BackgroundsList::GetNextBackground(int32_t currentLevel) const {
    for (size_t i = 0; i < backgrounds.size(); ++i) {
        // The last entry is followed by the first, which also answers for levels past every total.
        if (i + 1 == backgrounds.size())
            return {backgrounds[0].background.TryGet(), backgrounds[0].levelToChange};
        if (backgrounds[i].levelToChange > currentLevel)
            return {backgrounds[i + 1].background.TryGet(), backgrounds[i + 1].levelToChange};
    }
    return {nullptr, 0};
}

int32_t BackgroundsList::NumberOfLevelsWithBackground() const {
    int32_t total = 0;
    for (const Backgrounds& entry : backgrounds) total += entry.numberOfLevels;
    return total;
}

void BackgroundsList::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("backgrounds", backgrounds);
}
