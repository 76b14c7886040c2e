/*
 * Sells an upgrade level by level for coins and remembers the level reached. Start connects the
 * clicks and the balance event, loads the level and shows either the price or the maxed-out look.
 * A click leads to UpgradeBought, which takes the coins, stores the new level and then works out
 * and shows the next price. The affordability test, the payment and the labels share upgradePrice,
 * so PriceCalculation has to run before ShowPrice when currentLevel has changed.
 */
#include "economy/UpgradeButton.h"

#include <algorithm>
#include <cstdint>

#include "device/HapticManager.h"
#include "device/RefusalNotice.h"
#include "economy/CurrencyManager.h"
#include "kit/PersistedKeys.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/SettingsStore.h"

REGISTER_COMPONENT(UpgradeButton);
REGISTER_METHOD(UpgradeButton, UpgradeBought);

void UpgradeButton::Start() {
    Ref<UpgradeButton> self = this;
    if (button) {
        button->onClick.AddListener([self] {
            if (self) self->UpgradeBought();
        });
        // Switched off: too few coins, or nothing left to buy.
        button->onRefusedClick.AddListener([self] {
            if (self)
                RefusalNotice::Refuse(self->button.TryGet(),
                                      self->IsMaxedOut() ? "Fully upgraded" : RefusalNotice::NotEnoughCoins);
        });
    }
    if (CurrencyManager* currency = CurrencyManager::Instance.TryGet())
        currency->OnCurrencyUpdate().AddListener([self](float balance) {
            if (self) self->CheckIfHasEnoughMoney(balance);
        });
    currentLevel = PlayerPrefs::GetInt(Vek::PersistedKeys::UpgradeLevel(id), 0);
    // A stored level at the maximum needs no price, so the price steps are skipped.
    if (IsMaxedOut()) {
        ShowMaxedOut();
        return;
    }
    PriceCalculation();
    ShowPrice();
    // The button may start after the balance was announced; show at once whether it can be bought.
    const CurrencyManager* currency = CurrencyManager::Instance.TryGet();
    CheckIfHasEnoughMoney(currency ? currency->Currency() : 0.0f);
}

int32_t UpgradeButton::PriceCalculation() {
    // Worked in 64 bits and held at the 32-bit limits: a price that wrapped round to a negative number
    // would pay the player for buying.
    const auto held = [](int64_t price) {
        return static_cast<int32_t>(std::clamp<int64_t>(price, INT32_MIN, INT32_MAX));
    };
    switch (scalingMethod) {
        case ScalingMethod::Addition:
            // With basePrice 100 and priceIncrement 50, the price at level 3 is 100 + 3 * 50 =
            // 250.
            upgradePrice = held(int64_t{basePrice} + int64_t{currentLevel} * priceIncrement);
            break;
        case ScalingMethod::Multiply: {
            int64_t price = basePrice;
            // With basePrice 100 and priceIncrement 3, the price at level 2 is 100 * 3 * 3 = 900.
            // The loop stops once the price leaves the 32-bit range, so each product has two
            // 32-bit factors and fits in 64 bits; 50000 * 50000 is then held at 2147483647.
            for (int32_t level = 0; level < currentLevel && price == held(price); ++level)
                price *= priceIncrement;
            upgradePrice = held(price);
            break;
        }
    }
    return upgradePrice;
}

void UpgradeButton::UpgradeBought() {
    CurrencyManager* currency = CurrencyManager::Instance.TryGet();
    // The balance is tested again here and not left to the button's switched-off state, so a call
    // without enough coins changes nothing.
    if (IsMaxedOut() || !currency || currency->Currency() < static_cast<float>(upgradePrice)) return;
    HapticManager::Soft();
    currency->AddCurrency(-static_cast<float>(upgradePrice));
    ++currentLevel;
    // Stored with the purchase itself, so Start finds the paid level the next time the button is
    // created.
    PlayerPrefs::SetInt(Vek::PersistedKeys::UpgradeLevel(id), currentLevel);
    if (hasFeedbackAnimation && feedbackAnimator) feedbackAnimator->SetTrigger("go");
    if (hasEffects) {
        for (const Ref<GameObject>& effect : respectiveEffects) {
            if (!effect) continue;
            // An effect still active from the last purchase is switched off first, because
            // activating an active object would not start it again.
            if (effect->activeInHierarchy()) effect->SetActive(false);
            effect->SetActive(true);
        }
    }
    if (IsMaxedOut()) {
        ShowMaxedOut();
        return;
    }
    PriceCalculation();
    ShowPrice();
}

// Called by the balance event and once from Start; a balance equal to the price is enough.
void UpgradeButton::CheckIfHasEnoughMoney(float balance) {
    // A maxed-out upgrade must not become buyable again on a later balance change.
    if (button) button->interactable = !IsMaxedOut() && balance >= static_cast<float>(upgradePrice);
}

void UpgradeButton::ShowMaxedOut() {
    for (const Ref<GameObject>& go : priceRelatedObjects)
        if (go) go->SetActive(false);
    for (const Ref<GameObject>& go : maxedOutRelatedObjects)
        if (go) go->SetActive(true);
    if (button) button->interactable = false;
}

void UpgradeButton::ShowPrice() {
    const std::string text = std::to_string(upgradePrice);
    for (const Ref<Text>& label : priceTexts)
        if (label) label->text = text;
}

void UpgradeButton::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("scalingMethod", scalingMethod);
    v("id", id);
    v("basePrice", basePrice);
    v("priceIncrement", priceIncrement);
    v("button", button);
    v("hasFeedbackAnimation", hasFeedbackAnimation);
    v("feedbackAnimator", feedbackAnimator);
    v("hasEffects", hasEffects);
    v("respectiveEffects", respectiveEffects);
    v("hasMaxLevel", hasMaxLevel);
    v("maxLevel", maxLevel);
    v("priceTexts", priceTexts);
    v("priceRelatedObjects", priceRelatedObjects);
    v("maxedOutRelatedObjects", maxedOutRelatedObjects);
}
