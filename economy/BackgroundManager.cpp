#include "economy/BackgroundManager.h"

#include <algorithm>
#include <cmath>

#include "device/HapticManager.h"
#include "kit/AnimateUI.h"
#include "kit/PersistedKeys.h"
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

Background* BackgroundManager::SkinAt(int32_t i) const {
    if (i < 0 || i >= SkinCount()) return nullptr;
    return bgList->backgrounds[static_cast<size_t>(i)].background.TryGet();
}

int32_t BackgroundManager::IndexOf(const Background* skin) const {
    for (int32_t i = 0; i < SkinCount(); ++i)
        if (skin && SkinAt(i) == skin) return i;
    return -1;
}

bool BackgroundManager::IsOwned(int32_t index) const {
    const Background* skin = SkinAt(index);
    return skin && owned_.contains(skin->backgroundName);
}

Background* BackgroundManager::NextBackground() const {
    for (int32_t i = 0; i < SkinCount(); ++i)
        if (Background* skin = SkinAt(i); skin && skin->unlockedByProgress && !IsOwned(i)) return skin;
    return nullptr;
}

Background* BackgroundManager::OfferedBackground() const {
    int32_t unlocking = std::max(0, unlockStatus) / levelsToUnlockBackground;
    for (int32_t i = 0; i < SkinCount(); ++i) {
        Background* skin = SkinAt(i);
        if (!skin || IsOwned(i)) continue;
        if (skin->unlockedByProgress && unlocking > 0) {
            --unlocking;
            continue;
        }
        return skin;
    }
    return nullptr;
}

void BackgroundManager::LoadOwned() {
    if (OwnedNames::Stored(OWNED_BACKGROUNDS)) {
        owned_ = OwnedNames::Load(OWNED_BACKGROUNDS);
    } else {
        // Before skins were owned by name, progress unlocked them in list order from the first, wrapping
        // after the last: every skin up to the worn one is owned, and so is every skin the levels won
        // would have unlocked (all of them once the unlocks went round).
        const int32_t won =
            PlayerPrefs::GetInt(Vek::PersistedKeys::HighestLevel, Vek::PersistedKeys::HighestLevelDefault) +
            1;
        const int32_t earned = std::max(0, won) / levelsToUnlockBackground + 1;
        int32_t rank = 0;
        for (int32_t i = 0; i < SkinCount(); ++i) {
            const Background* skin = SkinAt(i);
            if (!skin || !skin->unlockedByProgress) continue;
            if (i <= bgIndex || rank < earned) owned_.insert(skin->backgroundName);
            ++rank;
        }
    }
    // The worn skin is owned, whatever the store says.
    if (const Background* worn = SkinAt(bgIndex)) owned_.insert(worn->backgroundName);
    OwnedNames::Save(OWNED_BACKGROUNDS, owned_);
}

void BackgroundManager::Own(int32_t i) {
    if (const Background* skin = SkinAt(i)) owned_.insert(skin->backgroundName);
    OwnedNames::Save(OWNED_BACKGROUNDS, owned_);
}

WardrobeItem BackgroundManager::Item(int32_t i) const {
    WardrobeItem item;
    if (const Background* skin = SkinAt(i)) {
        item.name = skin->backgroundName;
        item.price = skin->price;
        item.picture = skin->texture.TryGet();
    }
    item.owned = IsOwned(i);
    item.worn = i == bgIndex;
    return item;
}

void BackgroundManager::Acquire(int32_t i) {
    if (!SkinAt(i)) return;
    HapticManager::Success();
    Own(i);
    Wear(i);
}

bool BackgroundManager::Wear(int32_t i) {
    if (!IsOwned(i)) return false;
    bgIndex = i;
    PlayerPrefs::SetInt(CURRENT_BACKGROUND, bgIndex);
    SetupBackground();
    OnWardrobeChanged.Invoke();
    return true;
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
    LoadOwned();
    if (hasUnlockUI) SetupUI();
    SetupBackground();
}

void BackgroundManager::SetupBackground() {
    Background* skin = SkinAt(bgIndex);
    if (!skin) return;
    if (background) background->sharedMaterial = skin->material;
    if (backgroundUI) backgroundUI->sprite = skin->texture;
}

void BackgroundManager::ShowPercentage() {
    if (!percentageBox || !imageFill) return;
    if (!NextBackground()) {
        percentageBox->text = ALL_EARNED;
        return;
    }
    const int percent = static_cast<int>(std::trunc(imageFill->fillAmount() * 100.0f));
    percentageBox->text = std::to_string(percent) + "% completed";
}

void BackgroundManager::SetupUI() {
    Background* next = NextBackground();
    if (next) {
        for (Image* icon : {imagePop.TryGet(), image.TryGet(), imageFill.TryGet()})
            if (icon) icon->sprite = next->icon;
    }
    // With nothing left to earn the icon stays full.
    if (imageFill)
        imageFill->SetFillAmount(
            next ? static_cast<float>(unlockStatus) / static_cast<float>(levelsToUnlockBackground) : 1.0f);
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
    // Progress has nothing left to unlock: the count stays where it is.
    if (!NextBackground()) return;
    ++unlockStatus;
    PlayerPrefs::SetInt(UNLOCK_STATUS, unlockStatus);
    // A step that reaches the goal puts the skin on its way, and the offer moves past it.
    OnWardrobeChanged.Invoke();
    UnlockReachedSkins();
}

Routine BackgroundManager::FillImageRoutine(float pause) {
    co_await WaitForSeconds{pause};
    if (!NextBackground()) co_return;
    ++unlockStatus;
    PlayerPrefs::SetInt(UNLOCK_STATUS, unlockStatus);
    OnWardrobeChanged.Invoke();
    const bool reached = unlockStatus >= levelsToUnlockBackground;
    const float target = static_cast<float>(unlockStatus) / static_cast<float>(levelsToUnlockBackground);
    if (imageFill) {
        Ref<BackgroundManager> self = this;
        // Asked again at the end of the fill: a step that overlapped this one may have taken the unlock.
        Vek::Tween::UI::AnimateUI::Fill(imageFill.Get(), target, 1.0f, Vek::Tween::Easing::Type::QuadraticOut,
                                        [self] {
                                            if (self) self->UnlockReachedSkins();
                                        });
    } else if (reached) {
        UnlockReachedSkins();
    }
    StartCoroutine(IncreasePercentageComplete(2.0f));
}

Routine BackgroundManager::IncreasePercentageComplete(float duration) {
    for (float t = 0.0f; t < duration; t += Time::fixedDeltaTime) {
        ShowPercentage();
        co_await WaitForFixedUpdate{};
    }
}

void BackgroundManager::UnlockReachedSkins() {
    // Steps from a purchase and a won level that overlapped can add up to more than one skin.
    while (unlockStatus >= levelsToUnlockBackground && NextBackground()) UnlockSkin();
}

void BackgroundManager::UnlockSkin() {
    const int32_t next = IndexOf(NextBackground());
    // A purchase in between may have taken the last skin progress unlocks.
    if (next < 0) {
        unlockStatus = std::min(unlockStatus, levelsToUnlockBackground);
        PlayerPrefs::SetInt(UNLOCK_STATUS, unlockStatus);
        return;
    }
    HapticManager::Success();
    Own(next);
    bgIndex = next;
    // One skin's worth of steps: a won level's step that overlapped a purchase counts towards the next.
    unlockStatus = std::max(0, unlockStatus - levelsToUnlockBackground);
    PlayerPrefs::SetInt(CURRENT_BACKGROUND, bgIndex);
    PlayerPrefs::SetInt(UNLOCK_STATUS, unlockStatus);
    if (themeUnlockAnim) themeUnlockAnim->SetBool("Unlocked", true);
    OnWardrobeChanged.Invoke();
}

void BackgroundManager::BuyNextBackground() {
    Background* offered = OfferedBackground();
    if (!offered) return;
    if (!offered->unlockedByProgress) {
        Acquire(IndexOf(offered));
        if (themeUnlockAnim) themeUnlockAnim->SetBool("Unlocked", true);
        return;
    }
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
