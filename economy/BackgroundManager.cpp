#include "economy/BackgroundManager.h"

#include <algorithm>
#include <cmath>

#include "device/HapticManager.h"
#include "kit/AnimateUI.h"
#include "platform/core/Log.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/SettingsStore.h"

REGISTER_COMPONENT(BackgroundManager);
REGISTER_METHOD(BackgroundManager, BuyNextBackground);

int32_t BackgroundManager::SkinCount() const {
    return bgList ? static_cast<int32_t>(bgList->backgrounds.size()) : 0;
}

Background* BackgroundManager::NextBackground() const {
    const int32_t count = SkinCount();
    if (count == 0) return nullptr;
    const int32_t next = bgIndex + 1 < count ? bgIndex + 1 : 0;
    return bgList->backgrounds[static_cast<size_t>(next)].background.TryGet();
}

void BackgroundManager::Start() {
    bgIndex = PlayerPrefs::GetInt(CURRENT_BACKGROUND, 0);
    unlockStatus = PlayerPrefs::GetInt(UNLOCK_STATUS, 0);
    // A shorter list in an update can leave the stored skin behind; wear the first one instead.
    if (SkinCount() > 0 && (bgIndex < 0 || bgIndex >= SkinCount())) {
        Debug::LogWarning("Stored background " + std::to_string(bgIndex) + " is not in the list of " +
                          std::to_string(SkinCount()) + "; using background 0");
        bgIndex = 0;
        PlayerPrefs::SetInt(CURRENT_BACKGROUND, bgIndex);
    }
    if (hasUnlockUI) SetupUI();
    SetupBackground();
}

void BackgroundManager::SetupBackground() {
    if (SkinCount() == 0) return;
    Background* skin = bgList->backgrounds[static_cast<size_t>(bgIndex)].background.TryGet();
    if (!skin) return;
    if (background) background->sharedMaterial = skin->material;
    if (backgroundUI) backgroundUI->sprite = skin->texture;
}

void BackgroundManager::ShowPercentage() {
    if (!percentageBox || !imageFill) return;
    const int percent = static_cast<int>(std::trunc(imageFill->fillAmount() * 100.0f));
    percentageBox->text = std::to_string(percent) + "% completed";
}

void BackgroundManager::SetupUI() {
    Background* next = NextBackground();
    if (next) {
        for (Image* icon : {imagePop.TryGet(), image.TryGet(), imageFill.TryGet()})
            if (icon) icon->sprite = next->icon;
    }
    if (imageFill)
        imageFill->SetFillAmount(static_cast<float>(unlockStatus) /
                                 static_cast<float>(levelsToUnlockBackground));
    ShowPercentage();
    if (next) {
        if (imagePop) imagePop->color = next->color;
        if (imageFill) imageFill->color = next->color;
    }
    if (hasPrice && priceText && next) priceText->text = std::to_string(next->price);
}

void BackgroundManager::UpdateBackgroundStatus(float pause) {
    if (hasUnlockUI)
        StartCoroutine(FillImageRoutine(pause));
    else
        UpdateUnlockStatus();
}

void BackgroundManager::UpdateUnlockStatus() {
    ++unlockStatus;
    PlayerPrefs::SetInt(UNLOCK_STATUS, unlockStatus);
    if (unlockStatus >= levelsToUnlockBackground) UnlockSkin();
}

Routine BackgroundManager::FillImageRoutine(float pause) {
    co_await WaitForSeconds{pause};
    ++unlockStatus;
    PlayerPrefs::SetInt(UNLOCK_STATUS, unlockStatus);
    const bool reached = unlockStatus >= levelsToUnlockBackground;
    const float target = static_cast<float>(unlockStatus) / static_cast<float>(levelsToUnlockBackground);
    if (imageFill) {
        Ref<BackgroundManager> self = this;
        // Asked again at the end of the fill: a step that overlapped this one may have taken the unlock.
        Vek::Tween::UI::AnimateUI::Fill(imageFill.Get(), target, 1.0f, Vek::Tween::Easing::Type::QuadraticOut,
                                        [self] {
                                            if (self && self->unlockStatus >= self->levelsToUnlockBackground)
                                                self->UnlockSkin();
                                        });
    } else if (reached) {
        UnlockSkin();
    }
    StartCoroutine(IncreasePercentageComplete(2.0f));
}

Routine BackgroundManager::IncreasePercentageComplete(float duration) {
    for (float t = 0.0f; t < duration; t += Time::fixedDeltaTime) {
        ShowPercentage();
        co_await WaitForFixedUpdate{};
    }
}

void BackgroundManager::UnlockSkin() {
    HapticManager::Success();
    ++bgIndex;
    // One skin's worth of steps: a won level's step that overlapped a purchase counts towards the next.
    unlockStatus = std::max(0, unlockStatus - levelsToUnlockBackground);
    if (bgIndex >= SkinCount()) bgIndex = 0;
    PlayerPrefs::SetInt(CURRENT_BACKGROUND, bgIndex);
    PlayerPrefs::SetInt(UNLOCK_STATUS, unlockStatus);
    if (themeUnlockAnim) themeUnlockAnim->SetBool("Unlocked", true);
}

void BackgroundManager::BuyNextBackground() {
    // One step short of the next unlock still to come: a skin a won level is already unlocking is not
    // the one bought.
    unlockStatus = (std::max(0, unlockStatus) / levelsToUnlockBackground + 1) * levelsToUnlockBackground - 1;
    UpdateBackgroundStatus(0.0f);
}

void BackgroundManager::Fields(FieldVisitor& v) {
    SceneSingleton::Fields(v);
    v("bgList", bgList);
    v("levelsToUnlockBackground", levelsToUnlockBackground);
    // Progress is counted out of this number; 0 would make the fill not a number.
    if (v.IsReading() && levelsToUnlockBackground < 1)
        v.Error(v.path() + "/levelsToUnlockBackground", "must be at least 1");
    v("hasUnlockUI", hasUnlockUI);
    v("background", background);
    v("backgroundUI", backgroundUI);
    v("image", image);
    v("imageFill", imageFill);
    v("imagePop", imagePop);
    v("percentageBox", percentageBox);
    v("themeUnlockAnim", themeUnlockAnim);
    v("hasPrice", hasPrice);
    v("priceText", priceText);
}
