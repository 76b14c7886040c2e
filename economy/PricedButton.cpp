/*
 * Decides whether a purchase is locked, free, affordable or too expensive, and carries it out. The
 * owner's Setup loads the freebies and connects the balance event and the clicks; UpdateStatus
 * then works the whole view out again from the stored flag, the price list and the balance.
 * Purchase asks the owner's condition first, then either runs the action and uses up a freebie or
 * takes the coins, and reports through OnPurchase. GetPrice links the two sides: a negative price
 * stands for a freebie.
 */
#include "economy/PricedButton.h"

#include <algorithm>
#include <limits>

#include "device/RefusalNotice.h"
#include "economy/CurrencyManager.h"
#include "economy/NumberFormatter.h"
#include "kit/AnimatorExtensions.h"
#include "kit/Instantiator.h"
#include "kit/PersistedKeys.h"
#include "levels/GameManager.h"
#include "levels/LevelSettings.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/SettingsStore.h"

REGISTER_COMPONENT(PricedButton);
REGISTER_METHOD(PricedButton, Purchase);

bool PricedButton::IsUnlocked() const {
    return PlayerPrefs::GetInt(Vek::PersistedKeys::PowerUpUnlocked(id), 0) == 1;
}

void PricedButton::UnlockPowerUp() {
    PlayerPrefs::SetInt(Vek::PersistedKeys::PowerUpUnlocked(id), 1);
}

void PricedButton::Start() {
    Ref<PricedButton> self = this;
    if (Button* locked = lockedButton ? lockedButton->GetComponent<Button>() : nullptr)
        locked->onClick.AddListener([self, locked] {
            if (self) RefusalNotice::Refuse(locked, self->LockedReason());
        });
    // The not-affordable look is what shows while neither a freebie nor the balance covers the price.
    if (button)
        button->onInactiveClick.AddListener([self] {
            if (self && self->button)
                RefusalNotice::Refuse(self->button->inactiveButton.TryGet(), RefusalNotice::NotEnoughCoins);
        });
    UpdateStatus();
}

int32_t PricedButton::UnlockLevelNumber() const {
    // A missing game manager or level catalogue gives 0, which LockedReason turns into the wording
    // without a number.
    const GameManager* game = GameManager::Instance.TryGet();
    const LevelsDataController* levels = game ? game->LevelController(false) : nullptr;
    return levels ? levels->FirstNumberOf(unlockLevel.TryGet()) : 0;
}

std::string PricedButton::LockedReason() const {
    const int32_t number = UnlockLevelNumber();
    return number > 0 ? "Unlocks at level " + std::to_string(number) : "Unlocks at a later level";
}

void PricedButton::Setup(PurchaseAction action, PurchaseCondition condition) {
    Action = std::move(action);
    Condition = std::move(condition);
    // The stored count has to be loaded before UpdateStatus below, since the price and the freebie
    // labels depend on it.
    if (priceList) {
        priceList->Init();
        initialFreebies = priceList->Freebies();
    }
    Ref<PricedButton> self = this;
    if (!listening_) {
        if (CurrencyManager* currency = CurrencyManager::Instance.TryGet())
            currency->OnCurrencyUpdate().AddListener([self](float balance) {
                if (self) self->UpdateStatus(balance);
            });
    }
    UpdateStatus();
    if (!listening_ && button)
        button->onActiveClick.AddListener([self] {
            if (self) self->Purchase();
        });
    listening_ = true;
}

float PricedButton::GetPrice() const {
    if (!priceList || priceList->prices.empty())
        return std::numeric_limits<float>::infinity();  // nothing to sell
    // Freebies go before coins: the negative value tells UpdateStatus to show the freebie view and
    // Purchase to run the action instead of charging.
    if (priceList->Freebies() > 0) return -1.0f;
    const int32_t last = static_cast<int32_t>(priceList->prices.size()) - 1;
    // With prices 100, 200 and 300, the first coin purchase costs 100 (purchases is 0); a fifth
    // one has purchases at 4, is clamped to index 2 and costs 300.
    return priceList->prices[static_cast<size_t>(std::clamp(purchases, 0, last))];
}

void PricedButton::UpdateStatus(float /*balance*/) {
    if (needsLevelToUnlock) {
        const LevelSettings* settings = LevelSettings::Instance.TryGet();
        const bool playingUnlockLevel = settings && unlockLevel && settings->currentLevel == unlockLevel;
        // Playing the unlock level counts as unlocked even before the flag is stored. While
        // locked, both variants are hidden and the method returns early, so the affordability step
        // below does not run.
        if (!playingUnlockLevel && !IsUnlocked()) {
            if (lockedButton) lockedButton->SetActive(true);
            if (const int32_t number = UnlockLevelNumber(); lockedLabel && number > 0)
                lockedLabel->text = "Level " + std::to_string(number);
            if (button) {
                if (button->activeButton) button->activeButton->gameObject()->SetActive(false);
                if (button->inactiveButton) button->inactiveButton->gameObject()->SetActive(false);
            }
            return;
        }
        // The first refresh in the unlock level stores the flag, so later levels stay unlocked and
        // the highlight is not set again here.
        if (playingUnlockLevel && !IsUnlocked()) {
            if (anim) anim->SetBool(highlight, true);
            UnlockPowerUp();
        }
        // Unlocked while the lock showed (an unlock given during the level): the lock goes.
        if (lockedButton) lockedButton->SetActive(false);
    }
    const float price = GetPrice();
    const CurrencyManager* currency = CurrencyManager::Instance.TryGet();
    const float balance = currency ? currency->Currency() : 0.0f;
    const int32_t freebiesLeft = priceList ? priceList->Freebies() : 0;
    // The freebie test keeps the button active even when the balance is below the -1 that stands
    // for a freebie.
    if (button) button->SetState(price <= balance || freebiesLeft > 0);
    if (freebieUI) freebieUI->SetActive(price < 0);
    if (price < 0) {
        const std::string count = std::to_string(freebiesLeft);
        for (const Ref<Text>& label : freebieBoxes)
            if (label) label->text = count;
    }
    if (priceUI) priceUI->SetActive(price >= 0);
    const std::string priceText = NumberFormatter::DefaultFloatText(price);
    for (const Ref<Text>& label : priceBoxes)
        if (label) label->text = priceText;
}

void PricedButton::Purchase() {
    // Without Setup there is no condition, and the purchase cannot go ahead.
    if (!Condition || !Condition()) {
        OnPurchase.Invoke(false);
        return;
    }
    const float price = GetPrice();
    ++timesPurchased;
    if (price > 0) {
        // Counted before the coins are taken, so that a refresh set off by the balance event
        // already shows the next price: 200 after a first purchase at 100 from the list 100, 200.
        ++purchases;
        if (CurrencyManager* currency = CurrencyManager::Instance.TryGet()) currency->AddCurrency(-price);
    } else {
        if (Action) Action();
        AddFreebie(-1);
    }
    OnPurchase.Invoke(true);
    if (anim) {
        anim->SetBool(highlight, false);
        Vek::AnimatorExtensions::ResetAndSetTrigger(*anim, bought);
    }
}

void PricedButton::AddFreebie(int32_t amount) {
    if (priceList) priceList->CollectFreebie(amount);
    // Purchase passes -1 here, so using a freebie refreshes the view without the celebration.
    if (amount >= 2 && anim) anim->SetBool(highlight, true);
    if (amount >= 2 && feedbackParticles)
        Vek::Instantiator::Create(feedbackParticles, transform()->position(), true, 2.0f);
    UpdateStatus();
}

void PricedButton::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("needsLevelToUnlock", needsLevelToUnlock);
    v("unlockLevel", unlockLevel);
    v("id", id);
    v("priceList", priceList);
    v("button", button);
    v("priceBoxes", priceBoxes);
    v("freebieBoxes", freebieBoxes);
    v("freebieUI", freebieUI);
    v("priceUI", priceUI);
    v("anim", anim);
    v("lockedButton", lockedButton);
    v("lockedLabel", lockedLabel);
    v("feedbackParticles", feedbackParticles);
    v("bought", bought);
    v("highlight", highlight);
}
