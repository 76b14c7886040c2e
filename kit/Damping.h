// Critically damped smoothing: moves a value toward a target like a spring that never overshoots.
#pragma once

#include <limits>

#include "platform/core/Math.h"

namespace Vek {

class Damping {
  public:
    Damping() = delete;

    // One step of deltaTime seconds from current toward target. velocity is the caller's smoothing
    // state, kept between steps; smoothTime is roughly the time to reach the target; the speed (the
    // length of the change per second) is limited to maxSpeed. A zero deltaTime leaves the value as is.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                              float maxSpeed = std::numeric_limits<float>::infinity(),
                              float deltaTime = 0.0f);
};

}  // namespace Vek
