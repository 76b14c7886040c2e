/*
 * Decides whether motion is reduced and lets a button flip the answer. The component caches
 * nothing: Swap and ShowState ask Reduced, which consults the store each time, so the label
 * follows a choice just stored.
 */
#include "device/MotionSettings.h"

#include "kit/PersistedKeys.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/MotionPreference.h"
#include "platform/services/SettingsStore.h"

REGISTER_COMPONENT(MotionSettings);

bool MotionSettings::Reduced() {
    // The key's presence is tested first because a stored 0 means full motion was chosen and must
    // win over the device's preference.
    if (PlayerPrefs::HasKey(Vek::PersistedKeys::ReducedMotion))
        return PlayerPrefs::GetInt(Vek::PersistedKeys::ReducedMotion, 0) != 0;
    return MotionPreference::PrefersReduced();
}

void MotionSettings::SetReduced(bool reduced) {
    PlayerPrefs::SetInt(Vek::PersistedKeys::ReducedMotion, reduced ? 1 : 0);
}

void MotionSettings::Start() {
    ShowState();
    if (button) {
        Ref<MotionSettings> self(this);
        button->onClick.AddListener([self] {
            if (self) self->Swap();
        });
    }
}

void MotionSettings::Swap() {
    SetReduced(!Reduced());
    ShowState();
}

void MotionSettings::ShowState() {
    if (label) label->text = Reduced() ? "Motion: reduced" : "Motion: full";
}

void MotionSettings::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("button", button);
    v("label", label);
}
