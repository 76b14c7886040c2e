/*
 * Keeps an on/off state in step with the settings store, an animator and an event. Enabling reads
 * the stored state and announces it before the click listener is attached; each press then flips,
 * shows, stores and announces it.
 */
#include "uikit/ToggleButton.h"

#include "kit/PersistedKeys.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/DevicePlatform.h"
#include "platform/services/SettingsStore.h"

REGISTER_COMPONENT(ToggleButton);
REGISTER_METHOD(ToggleButton, ButtonPress);

bool ToggleButton::DefaultStatus() const {
    return RunningPlatform::IsIPhone() ? defaultStatusIOS : defaultStatusAndroid;
}

bool ToggleButton::CurrentStatus() const {
    // Only a stored 1 means on; any other number reads as off.
    return PlayerPrefs::GetInt(Vek::PersistedKeys::Toggle(toggleId), DefaultStatus() ? 1 : 0) == 1;
}

void ToggleButton::OnEnable() {
    // Must come first: it sets the status that the animator is given below.
    Setup();
    if (anim) {
        anim->SetBool("status", status);
        anim->Play(status ? "ON IDLE" : "OFF IDLE");
    }
    // The listener holds a Ref and tests it, so a click after this component is gone does nothing.
    Ref<ToggleButton> self = this;
    if (button)
        button->onClick.AddListener([self] {
            if (self) self->ButtonPress();
        });
}

void ToggleButton::OnDisable() {
    if (button) button->onClick.RemoveAllListeners();
}

void ToggleButton::Setup() {
    status = CurrentStatus();
    onClick.Invoke(status);
}

void ToggleButton::ButtonPress() {
    status = !status;
    if (anim) anim->SetBool("status", status);
    // Stored before the event fires, so a listener that calls CurrentStatus already gets the new
    // state.
    SaveStatus();
    onClick.Invoke(status);
}

void ToggleButton::SaveStatus() {
    PlayerPrefs::SetInt(Vek::PersistedKeys::Toggle(toggleId), status ? 1 : 0);
}

void ToggleButton::LoadStatus() {
    status = CurrentStatus();
}

void ToggleButton::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("button", button);
    v("status", status);
    v("toggleId", toggleId);
    v("anim", anim);
    v("defaultStatusAndroid", defaultStatusAndroid);
    v("defaultStatusIOS", defaultStatusIOS);
}
