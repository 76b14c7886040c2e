// Reads the space key every frame and does nothing with it: the hook where a capture would go, kept so the
// scene wiring that carries it loads.
#pragma once

#include "platform/core/Component.h"

class TakeScreenshot : public Behaviour {
  public:
    void Update() override;
};
