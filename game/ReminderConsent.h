// The player's consent to reminders, on the reminders switch (a ToggleButton): switching it on asks the
// platform for permission (from the player's own click, as browsers require); switching it off cancels
// every pending reminder. The switch's stored state is what NotificationSystem reads before scheduling.
#pragma once

#include "platform/core/Component.h"
#include "uikit/ToggleButton.h"

class ReminderConsent : public Behaviour {
  public:
    // The reminders switch; its toggleId names the stored consent.
    Ref<ToggleButton> toggle;

    // Listens to the switch's changes.
    void Awake() override;
    // Asks for permission when on, cancels pending reminders when off.
    void Changed(bool on);

    void Fields(FieldVisitor& v) override;

  private:
    bool known_ = false;
};
