/*
 * Passes vibration requests to the haptics service, or drops them while the shared static flag
 * haptic is false. Start loads the flag from the settings store, and SwapHaptic flips it, stores
 * it and refreshes the picture. The play and stop operations are static and depend only on that
 * flag, so callers need no instance.
 */
#include "device/HapticManager.h"

#include "kit/PersistedKeys.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/DevicePlatform.h"
#include "platform/services/HapticsService.h"
#include "platform/services/SettingsStore.h"

REGISTER_COMPONENT(HapticManager);

namespace {
constexpr float SoftAmplitude = 0.15f;
}

void HapticManager::Soft() {
    if (haptic) HapticsService::Current().PlayEmphasis(SoftAmplitude, 0.0f);
}

void HapticManager::Single(float strength) {
    if (haptic) HapticsService::Current().PlayEmphasis(strength, 0.0f);
}

void HapticManager::Continuous(float strength, float duration) {
    if (haptic) HapticsService::Current().PlayConstant(strength, 0.0f, duration);
}

void HapticManager::Success() {
    if (haptic) HapticsService::Current().PlayPreset(HapticPreset::Success);
}

void HapticManager::Failure() {
    if (haptic) HapticsService::Current().PlayPreset(HapticPreset::Failure);
}

void HapticManager::Heavy() {
    if (haptic) HapticsService::Current().PlayPreset(HapticPreset::HeavyImpact);
}

void HapticManager::StopAll() {
    if (haptic) HapticsService::Current().Stop();
}

void HapticManager::Start() {
    // A scene without the switch still reads the setting, so the rest of the game gets it.
    if (button) {
        hapticIcon = button->GetComponent<Image>();
        if (!RunningPlatform::IsIPhone() && !allowOnAndroid) button->gameObject()->SetActive(false);
    }
    // Without a stored choice haptics start on for the iPhone and off elsewhere. ShowState must
    // come after this, since it reads both the flag and hapticIcon.
    haptic = PlayerPrefs::GetInt(Vek::PersistedKeys::Haptic, RunningPlatform::IsIPhone() ? 1 : 0) != 0;
    ShowState();
    if (button) {
        // The listener holds a Ref and tests it, so a click after this component is gone does
        // nothing.
        Ref<HapticManager> self(this);
        button->onClick.AddListener([self] {
            if (self) self->SwapHaptic();
        });
    }
}

void HapticManager::SwapHaptic() {
    haptic = !haptic;
    PlayerPrefs::SetInt(Vek::PersistedKeys::Haptic, haptic ? 1 : 0);
    ShowState();
}

void HapticManager::ShowState() {
    // With only one sprite in the list, the off state leaves the current picture unchanged.
    size_t index = haptic ? 0 : 1;
    if (hapticIcon && index < hapticSprites.size()) hapticIcon->sprite = hapticSprites[index];
}

void HapticManager::Fields(FieldVisitor& v) {
    SceneSingleton::Fields(v);
    v("allowOnAndroid", allowOnAndroid);
    v("button", button);
    v("hapticSprites", hapticSprites);
    v("hapticIcon", hapticIcon);
}
