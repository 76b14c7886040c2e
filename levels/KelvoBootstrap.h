// Starts the analytics SDK's initialisation when the first scene wakes; the start-up gate waits for it.
#pragma once

#include "platform/core/Component.h"

class KelvoBootstrap : public Behaviour {
  public:
    // Seconds of game time the initialisation takes to finish.
    float initDelaySeconds = 0.5f;
    // Consent reported with the end of the initialisation.
    bool consent = true;

    // Starts the initialisation (once per run; a later first scene does nothing).
    void Awake() override;

    void Fields(FieldVisitor& v) override;
};
