// The easing curves that every tween applies to its progress, in single precision.
#pragma once

#include <array>

namespace Vek::Tween {

class Easing {
  public:
    Easing() = delete;

    // Curves by number; the values are stored and shared with content, so they never change.
    enum class Type : int {
        Linear = 0,
        QuadraticIn = 1,
        QuadraticOut = 2,
        QuadraticInOut = 3,
        CubicIn = 4,
        CubicOut = 5,
        CubicInOut = 6,
        QuaternaryIn = 7,
        QuaternaryOut = 8,
        QuaternaryInOut = 9,
        ExpoIn = 10,
        ExpoOut = 11,
        ExpoInOut = 12,
        SineIn = 13,
        SineOut = 14,
        SineInOut = 15,
        ElasticOut = 16,
        BounceIn = 17,
        BounceOut = 18,
        BounceInOut = 19,
    };

    // One curve: progress in, eased progress out. Not clamped: values outside [0, 1] follow the formula.
    using EasingMethod = float (*)(float);

    // Number of curves.
    static constexpr int Count = 20;

    // The curve of that type; a value outside the enumeration throws IndexOutOfRangeError.
    static EasingMethod GetEasing(Type type);

    // Every curve, indexed by Type.
    static const std::array<EasingMethod, Count>& methods();
};

}  // namespace Vek::Tween
