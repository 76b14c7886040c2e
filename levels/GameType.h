// Which kind of level manager plays a level.
#pragma once

#include <cstdint>

#include "platform/core/Reflection.h"

enum class GameType : int32_t { Normal = 0, Daily = 1 };
// The values a game type field of content may hold.
inline constexpr FieldRange GameTypes{0, 1};
