// The passage from a failed level to its lose panel: in-game panel away, lose panel in.
#pragma once

#include "kit/SceneSingleton.h"

class LevelFailedTransitionController : public Vek::SceneSingleton<LevelFailedTransitionController> {
  public:
    // Logs the transition and shows the lose panel at once.
    void StartTransition();
};
