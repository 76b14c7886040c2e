// What an animation clip drives on a component besides its object's transform and activity: a colour
// ("color" curves) or an opacity ("alpha" curves). Renderers and UI elements, which stand beside the
// animator, take these so it reaches them without knowing them.
#pragma once

#include "platform/core/Math.h"

class ColorAnimatable {
  public:
    virtual ~ColorAnimatable() = default;
    virtual Color& AnimatedColor() = 0;
};

class AlphaAnimatable {
  public:
    virtual ~AlphaAnimatable() = default;
    virtual void SetAnimatedAlpha(float alpha) = 0;
};
