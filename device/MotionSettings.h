// Motion that suits the player: with reduced motion the decorative animations (panel fades, confetti,
// flying coins) are cut short or left out; the rules' pauses never change. Until the player chooses, the
// device's preference holds. The switch (a button and its label) flips and stores the choice.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class MotionSettings : public Behaviour {
  public:
    // The player's stored choice, else the device's preference.
    static bool Reduced();
    // Stores the player's choice.
    static void SetReduced(bool reduced);

    Ref<Button> button;
    Ref<Text> label;

    // Shows the state and listens to the switch.
    void Start() override;
    void Swap();

    void Fields(FieldVisitor& v) override;

  private:
    void ShowState();
};
