/*
 * Maps progress x from 0 to 1 onto the curves that shape a tween. Each curve is a stateless
 * function, and GetEasing selects one by using the type as an index into a shared table. In-out
 * curves join two halves at x = 0.5, and the bounce family is derived from BounceOut alone.
 */
#include "kit/Easing.h"

#include <cmath>
#include <string>

#include "platform/core/Errors.h"

namespace Vek::Tween {

namespace {

constexpr float Pi = 3.1415927f;
constexpr float C4 = 2.0f * Pi / 3.0f;  // period of the elastic wobble
constexpr float BounceK = 7.5625f;
constexpr float BounceD = 2.75f;

float Linear(float x) {
    return x;
}
float QuadraticIn(float x) {
    return x * x;
}
float QuadraticOut(float x) {
    return 1.0f - (1.0f - x) * (1.0f - x);
}
float QuadraticInOut(float x) {
    // Both branches give 0.5 at the middle, so the curve has no jump there.
    if (x < 0.5f) return 2.0f * x * x;
    const float u = 2.0f - 2.0f * x;
    return 1.0f - u * u / 2.0f;
}
float CubicIn(float x) {
    return x * x * x;
}
float CubicOut(float x) {
    return 1.0f - std::pow(1.0f - x, 3.0f);
}
float CubicInOut(float x) {
    return x < 0.5f ? 4.0f * x * x * x : 1.0f - std::pow(2.0f - 2.0f * x, 3.0f) / 2.0f;
}
float QuaternaryIn(float x) {
    return x * x * x * x;
}
float QuaternaryOut(float x) {
    return 1.0f - std::pow(1.0f - x, 4.0f);
}
float QuaternaryInOut(float x) {
    return x < 0.5f ? 8.0f * x * x * x * x : 1.0f - std::pow(2.0f - 2.0f * x, 4.0f) / 2.0f;
}
float ExpoIn(float x) {
    // Without the special case the curve would start at 2^-10, about 0.001, instead of exactly 0.
    return x == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * x - 10.0f);
}
float ExpoOut(float x) {
    return x == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * x);
}
float ExpoInOut(float x) {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    if (x < 0.5f) return std::pow(2.0f, 20.0f * x - 10.0f) / 2.0f;
    return (2.0f - std::pow(2.0f, 10.0f - 20.0f * x)) / 2.0f;
}
float SineIn(float x) {
    return 1.0f - std::cos(x * Pi / 2.0f);
}
float SineOut(float x) {
    return std::sin(x * Pi / 2.0f);
}
float SineInOut(float x) {
    return -(std::cos(Pi * x) - 1.0f) / 2.0f;
}
float ElasticOut(float x) {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    // The sine completes a turn every 0.3 of x while the power shrinks it. The result can exceed
    // 1: at x = 0.15 it is about 1.35.
    return std::pow(2.0f, -10.0f * x) * std::sin((10.0f * x - 0.75f) * C4) + 1.0f;
}
float BounceOut(float x) {
    // BounceK is BounceD squared, so this arc reaches exactly 1 at x = 1 / 2.75. The later arcs
    // dip to 0.75, 0.9375 and 0.984375, and each returns to 1 at its end.
    if (x < 1.0f / BounceD) return BounceK * x * x;
    if (x < 2.0f / BounceD) {
        const float u = x - 1.5f / BounceD;
        return BounceK * u * u + 0.75f;
    }
    if (static_cast<double>(x) < 2.5 / static_cast<double>(BounceD)) {
        const float u = x - 2.25f / BounceD;
        return BounceK * u * u + 0.9375f;
    }
    const float u = x - 2.625f / BounceD;
    return BounceK * u * u + 0.984375f;
}
float BounceIn(float x) {
    // Runs BounceOut backwards and upside down, so the small bounces come first.
    return 1.0f - BounceOut(1.0f - x);
}
// The second half mirrors BounceIn, not BounceOut: the curve is kept as it has always looked.
float BounceInOut(float x) {
    return x < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * x)) / 2.0f : (1.0f + BounceIn(2.0f * x - 1.0f)) / 2.0f;
}

}  // namespace

const std::array<Easing::EasingMethod, Easing::Count>& Easing::methods() {
    // In the enumeration's order.
    static const std::array<EasingMethod, Count> table = {
        Linear,       QuadraticIn,   QuadraticOut,    QuadraticInOut, CubicIn,   CubicOut,    CubicInOut,
        QuaternaryIn, QuaternaryOut, QuaternaryInOut, ExpoIn,         ExpoOut,   ExpoInOut,   SineIn,
        SineOut,      SineInOut,     ElasticOut,      BounceIn,       BounceOut, BounceInOut,
    };
    return table;
}

Easing::EasingMethod Easing::GetEasing(Type type) {
    const int index = static_cast<int>(type);
    // An enum value can be cast from any integer, so both ends are checked before indexing; Count
    // itself is already out of range.
    if (index < 0 || index >= Count) {
        throw IndexOutOfRangeError("Index " + std::to_string(index) +
                                   " was outside the bounds of the easing table");
    }
    return methods()[static_cast<std::size_t>(index)];
}

}  // namespace Vek::Tween
