// The game's settings panel, opened from the gear button and closed from its own close button. Switches
// for the player's choices (reminders, and whatever else the game offers) live on it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class SettingsPanel : public Behaviour {
  public:
    // The panel shown while open.
    Ref<GameObject> panel;

    // Shows the panel; the gear button's click.
    void Open();
    // Hides the panel; the close button's click.
    void Close();

    void Fields(FieldVisitor& v) override;
};
