// The coarse status of the level flow: Play once the level has started, Pause while a pausing popup is open.
#pragma once

#include <cstdint>

enum class GameStatus : int32_t { Start = 0, Play = 1, Pause = 2, Win = 3, Lose = 4 };
