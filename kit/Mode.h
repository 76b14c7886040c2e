// How a tween's length is given.
#pragma once

namespace Vek::Tween {

// Time: the length argument is a duration in seconds. Speed: it is a speed in units per second, turned
// into a duration from the distance the tween covers.
enum class Mode : int { Time = 0, Speed = 1 };

// Declared for callers that keep their own choice of length; nothing in the kit reads it.
enum class RoutineMethod : int { Duration = 0, Speed = 1 };

}  // namespace Vek::Tween
