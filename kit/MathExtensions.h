// Small numeric helpers.
#pragma once

namespace Vek {

class MathExtensions {
  public:
    MathExtensions() = delete;

    // Maps value linearly from [from1, to1] onto [from2, to2]; values outside map outside (no clamping).
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
    }
};

}  // namespace Vek
