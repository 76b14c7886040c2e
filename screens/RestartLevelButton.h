// The in-game restart: loads the level again as the lose panel's retry does. Before the first move there
// is nothing to lose and it restarts at once; after it the player is asked first.
#pragma once

#include "platform/core/Component.h"
#include "screens/ConfirmationPopup.h"
#include "screens/ReloadSceneButton.h"

class RestartLevelButton : public Behaviour {
  public:
    // The question asked after the first move, and the reload on its confirm button.
    Ref<ConfirmationPopup> confirmation;
    Ref<ReloadSceneButton> reload;

    // Makes the button on this object restart, and notes the first move.
    void Start() override;
    // Asks, once a band has been taken; else reloads.
    void Restart();

    void Fields(FieldVisitor& v) override;

  private:
    bool moved_ = false;
};
