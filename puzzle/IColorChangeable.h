// Something that can take on a colour, such as the particle systems of an effect.
#pragma once

#include "platform/core/Math.h"

class IColorChangeable {
  public:
    virtual ~IColorChangeable() = default;
    // Gives the colour to whatever this recolours.
    virtual void ChangeColor(Color color) = 0;
};
