// The colour-blind symbols setting: a persisted switch (off unless the player turns it on) that shows a
// shape per colour group on every band and copy, and redraws the board and the rack when it flips.
#pragma once

#include "kit/SceneSingleton.h"
#include "uikit/ToggleButton.h"

class ColourSymbolsSetting : public Vek::SceneSingleton<ColourSymbolsSetting> {
  public:
    // The switch; its stored state is the setting.
    Ref<ToggleButton> toggle;

    // Applies the stored setting and follows the switch.
    void Start() override;
    // Shows or hides the symbols on the board's bands and the rack's copies.
    static void Apply(bool shown);

    void Fields(FieldVisitor& v) override;
};
