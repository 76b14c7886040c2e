// The kinds of property the tween library can animate on transforms and sprites.
#pragma once

namespace Vek::Tween {

class AnimationType {
  public:
    AnimationType() = delete;

    // A whole 3-vector of a transform.
    enum class Transform : int { Move = 0, MoveLocal = 1, Rotate = 2, RotateLocal = 3, Scale = 4 };
    // One position axis, the other two left to whatever else moves them.
    enum class TransformOneAxis : int {
        MoveX = 0,
        MoveY = 1,
        MoveZ = 2,
        MoveLocalX = 3,
        MoveLocalY = 4,
        MoveLocalZ = 5
    };
    // A sprite renderer's colour, whole or one channel.
    enum class Sprite : int { Color = 0, R = 1, G = 2, B = 3, A = 4 };
};

}  // namespace Vek::Tween
