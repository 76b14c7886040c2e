// An in-game status bar: a battery gauge filled from the device's battery level and a 24-hour clock of the
// local time. Where the device reports no battery, the gauge is hidden.
#pragma once

#include "kit/SceneSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class StatusBarDisplay : public Vek::SceneSingleton<StatusBarDisplay> {
  public:
    // Show and update the battery gauge.
    bool showBattery = false;
    // The gauge's container, switched on when shown.
    Ref<GameObject> batteryParent;
    // The gauge's fill (0 empty to 1 full).
    Ref<Image> batteryFillImage;
    // Show and update the clock.
    bool showTime = false;
    // The clock's container.
    Ref<GameObject> timeParent;
    // The clock's text.
    Ref<Text> timeText;

    // Switches on the parts that are shown.
    void Start() override;
    // Updates the shown parts.
    void Update() override;
    // Fills the gauge from the battery level, or hides it when there is none.
    void UpdateBattery();
    // Writes the local time as HH:MM.
    void UpdateTime();

    void Fields(FieldVisitor& v) override;
};
