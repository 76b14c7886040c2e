// A purchase button: a price list with persisted free uses, an optional unlock level, and a purchase
// condition and action given by the code that owns it. It shows itself affordable or not through a
// two-state button.
//
//   pricedButton->Setup([this] { Apply(); }, [this] { return CanApply(); });
//   pricedButton->OnPurchase.AddListener([](bool bought) { ... });  // coin purchases end up here
//
// A freebie (or a price of 0) runs the action; a coin purchase only pays and fires OnPurchase(true), so an
// owner that sells a coin purchase acts on that event.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "economy/PriceList.h"
#include "kit/MulticastEvent.h"
#include "levels/GameLevelData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"
#include "uikit/TwoImageButton.h"

// May the purchase go ahead.
using PurchaseCondition = std::function<bool()>;
// What a freebie purchase does.
using PurchaseAction = std::function<void()>;

class PricedButton : public Behaviour {
  public:
    // The button stays locked until unlockLevel is played.
    bool needsLevelToUnlock = false;
    // The level at which the button unlocks.
    Ref<GameLevelData> unlockLevel;
    // Suffix of the stored unlock flag.
    std::string id;
    // Prices and freebies.
    Ref<PriceList> priceList;
    // The affordable / not affordable pair.
    Ref<TwoImageButton> button;
    // Labels showing the price.
    std::vector<Ref<Text>> priceBoxes;
    // Labels showing the freebies left.
    std::vector<Ref<Text>> freebieBoxes;
    // Shown while a freebie is available (optional).
    Ref<GameObject> freebieUI;
    // Shown while a coin price applies (optional).
    Ref<GameObject> priceUI;
    // The button's animator (optional).
    Ref<Animator> anim;
    // Shown while the button is locked; a press on it says at which level the button unlocks.
    Ref<GameObject> lockedButton;
    // The locked button's label, given the unlock level's number (optional).
    Ref<Text> lockedLabel;
    // Effect created when freebies are granted (optional).
    Ref<GameObject> feedbackParticles;
    // Animator trigger set after a purchase.
    std::string bought;
    // Animator bool that highlights the button.
    std::string highlight;

    // Freebies at set-up.
    int32_t initialFreebies = 0;
    // Purchases that passed the condition.
    int32_t timesPurchased = 0;
    // Coin purchases since the button was created; picks the price, so prices start over in every scene.
    int32_t purchases = 0;
    PurchaseCondition Condition;
    PurchaseAction Action;
    // Fired with false when the condition refuses, with true after a purchase.
    Vek::Events::MulticastEvent<void(bool)> OnPurchase;

    // The stored unlock flag is set.
    bool IsUnlocked() const;
    // Stores the unlock flag.
    void UnlockPowerUp();

    // Refreshes the view, and answers presses of the locked and the not-affordable button.
    void Start() override;
    // Takes the owner's action and condition, loads the freebies, follows the balance and the affordable
    // button's clicks. Called once before the button is used.
    void Setup(PurchaseAction action, PurchaseCondition condition);
    // -1 while freebies are left, else the price of the next coin purchase.
    float GetPrice() const;
    // Refreshes lock, affordability, freebie and price views; the balance is read from the currency
    // manager (the argument is the balance event's, unused).
    void UpdateStatus(float balance = 0.0f);
    // Click of the affordable button.
    void Purchase();
    // Grants (negative: uses) freebies; two or more are celebrated.
    void AddFreebie(int32_t amount);
    // The number of the unlock level as the player sees it, 0 when the catalogue does not know it.
    int32_t UnlockLevelNumber() const;
    // What a press on the locked button says.
    std::string LockedReason() const;

    void Fields(FieldVisitor& v) override;

  private:
    // Listeners are added once, however often the owner calls Setup.
    bool listening_ = false;
};
