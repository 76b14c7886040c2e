// The button of a power-up in the in-game panel: counts down a fixed number of uses per level, shows the
// uses left on both variants of its two-state button and turns to the inactive variant at none.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "uikit/TwoImageButton.h"

class IPowerup;

class PowerupButton : public Behaviour {
  public:
    // Names the button in the scene; nothing reads it.
    std::string id;
    // Uses per level.
    int32_t amountOfUses = 0;
    // The two-state button: active while uses are left, inactive otherwise.
    Ref<TwoImageButton> button;
    // The power-up on the same object (a component that implements IPowerup), found at creation.
    Ref<Component> powerupComponent;
    // Uses left in this level.
    int32_t usesLeft = 0;

    // Finds the power-up (an error line when there is none), fills the uses, listens to the active
    // variant's clicks and shows the count.
    void Awake() override;

    // Uses the power-up; a use that took effect is counted. Without a power-up nothing happens.
    void UsePowerup();
    // Writes the uses left on both variants and shows the active one exactly while some are left.
    void UpdateView();

    // The power-up, or null when there is none (or it was destroyed).
    IPowerup* Powerup() const;

    void Fields(FieldVisitor& v) override;
};
