// Which kind of level manager plays a level.
#pragma once

#include <cstdint>

enum class GameType : int32_t { Normal = 0, Daily = 1 };
