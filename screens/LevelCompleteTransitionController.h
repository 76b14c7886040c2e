// The passage from a completed level to its win panel: confetti on, in-game panel away, win panel in.
#pragma once

#include "kit/SceneSingleton.h"
#include "platform/core/GameObject.h"

class LevelCompleteTransitionController : public Vek::SceneSingleton<LevelCompleteTransitionController> {
  public:
    // The celebration effect switched on at completion.
    Ref<GameObject> confettis;

    // Logs the transition, switches the confetti on and shows the win panel at once.
    void StartTransition();

    void Fields(FieldVisitor& v) override;
};
