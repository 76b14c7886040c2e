/*
 * Polls the battery and the clock every frame, each behind its own flag. Start switches on the
 * containers; from then on the battery container follows whether a level is reported, while the
 * clock container is left alone.
 */
#include "device/StatusBarDisplay.h"

#include <cstdio>

#include "platform/core/Clock.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/BatteryService.h"

REGISTER_COMPONENT(StatusBarDisplay);

void StatusBarDisplay::Start() {
    if (showBattery && batteryParent) batteryParent->SetActive(true);
    if (showTime && timeParent) timeParent->SetActive(true);
}

void StatusBarDisplay::Update() {
    if (showBattery) UpdateBattery();
    if (showTime) UpdateTime();
}

void StatusBarDisplay::UpdateBattery() {
    const std::optional<float> level = BatteryService::Current().Level();
    // Toggles only on a change, and in both directions, so the gauge comes back if a level is
    // reported again.
    if (batteryParent && batteryParent->activeSelf() != level.has_value())
        batteryParent->SetActive(level.has_value());
    if (level && batteryFillImage) batteryFillImage->SetFillAmount(*level);
}

void StatusBarDisplay::UpdateTime() {
    if (!timeText) return;
    const CalendarTime now = DeviceClock::Current().Now();
    char clock[8];
    // The remainders bound each number, so even -99:-99 with its terminator fits the 8 bytes. 9:05
    // gives 09:05.
    std::snprintf(clock, sizeof clock, "%02d:%02d", now.hour % 100, now.minute % 100);
    // Assigns only when the text differs, normally once a minute rather than every frame.
    if (timeText->text != clock) timeText->text = clock;
}

void StatusBarDisplay::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("showBattery", showBattery);
    v("batteryParent", batteryParent);
    v("batteryFillImage", batteryFillImage);
    v("showTime", showTime);
    v("timeParent", timeParent);
    v("timeText", timeText);
}
