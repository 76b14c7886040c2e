// A tutorial that the onboarding manager sets up when its level starts.
#pragma once

#include "platform/core/Component.h"

class Onboarding : public Behaviour {
  public:
    // Prepares and starts the tutorial.
    virtual void Setup() = 0;
};
