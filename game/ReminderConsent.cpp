#include "game/ReminderConsent.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/NotificationService.h"

REGISTER_COMPONENT(ReminderConsent);

void ReminderConsent::Awake() {
    if (!toggle) return;
    known_ = toggle->CurrentStatus();
    Ref<ReminderConsent> self = this;
    // The switch also announces its stored state whenever it is enabled: only a change is the player's.
    toggle->onClick.AddListener([self](bool on) {
        if (!self || on == self->known_) return;
        self->known_ = on;
        self->Changed(on);
    });
}

void ReminderConsent::Changed(bool on) {
    if (on)
        NotificationService::Current().RequestPermission();
    else
        NotificationService::Current().CancelAllNotifications();
}

void ReminderConsent::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("toggle", toggle);
}
