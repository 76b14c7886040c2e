#include "kit/Damping.h"

#include <algorithm>

namespace Vek {

namespace {

// Smallest smoothing time used, so a zero time snaps quickly instead of dividing by zero.
constexpr float MinSmoothTime = 0.0001f;

// exp(-x) by a rational approximation that is accurate for the small steps of a frame.
float Decay(float omega, float deltaTime) {
    float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

Vector2 Damping::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = std::max(MinSmoothTime, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = Decay(omega, deltaTime);

    Vector2 originalTarget = target;
    Vector2 change = Vector2::ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;

    Vector2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector2 output = target + (change + temp) * decay;

    // The approximation can step past the target; land on it instead.
    if (Vector2::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = Vector2::zero();
    }
    return output;
}

}  // namespace Vek
