// How hard a level board is; picks the board's share of hidden bands.
#pragma once

#include <cstdint>

// The difficulty of a board template.
enum class LevelDifficulty : int32_t { Easy = 0, Medium = 1, Hard = 2 };
