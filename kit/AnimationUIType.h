// The kinds of property the UI tween library can animate on images.
#pragma once

namespace Vek::Tween::UI {

class AnimationUIType {
  public:
    AnimationUIType() = delete;

    // An image's whole colour, or only its alpha.
    enum class Image : int { Color = 0, Opacity = 1 };
};

}  // namespace Vek::Tween::UI
