// The shipped level numbers a catalogue sweep plays: 1 to the catalogue's size (every tenth under
// PINBAND_CATALOGUE_STRIDE=10), read from the game scene's catalogue, which must be loaded.
#pragma once

#include <numeric>
#include <vector>

#include "levels/GameManager.h"
#include "tests/support/CatalogueSample.h"

inline std::vector<int> ShippedLevelNumbers() {
    std::vector<int> numbers(GameManager::Instance->LevelController(false)->gameLevels.size());
    std::iota(numbers.begin(), numbers.end(), 1);
    return CatalogueSample(numbers);
}
