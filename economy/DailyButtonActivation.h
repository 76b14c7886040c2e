// Shows one of two buttons depending on whether the stored daily date is today's date (universal time).
#pragma once

#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class DailyButtonActivation : public Behaviour {
  public:
    // Shown while the stored date is not today.
    Ref<Button> activatedButton;
    // Shown while the stored date is today.
    Ref<Button> deactivatedButton;

    // Shows the button that matches the stored date.
    void Start() override;
    // Compares the stored date with today's and shows the matching button.
    void Refresh();

    // A date written as the daily date is stored: two-digit day, full month name, four-digit year
    // ("07 March 2024").
    static std::string FormatDate(const CalendarTime& date);

    void Fields(FieldVisitor& v) override;
};
