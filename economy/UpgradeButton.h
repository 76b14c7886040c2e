// A button that raises a persisted upgrade level by one for a price that grows with the level, by addition
// or by multiplication, up to an optional maximum. The level is stored under the button's id itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class UpgradeButton : public Behaviour {
  public:
    enum class ScalingMethod { Addition = 0, Multiply = 1 };

    // How the price grows with the level.
    ScalingMethod scalingMethod = ScalingMethod::Addition;
    // The store key of the upgrade level.
    std::string id;
    // Price at level 0.
    int32_t basePrice = 0;
    // Added per level (Addition) or multiplied per level (Multiply).
    int32_t priceIncrement = 0;
    // The upgrade button.
    Ref<Button> button;
    // Play feedbackAnimator ("go") after a purchase.
    bool hasFeedbackAnimation = false;
    Ref<Animator> feedbackAnimator;
    // Restart respectiveEffects after a purchase.
    bool hasEffects = false;
    // Effects restarted by switching them off and on.
    std::vector<Ref<GameObject>> respectiveEffects;
    // The upgrade stops at maxLevel.
    bool hasMaxLevel = false;
    int32_t maxLevel = 0;
    // Labels showing the price.
    std::vector<Ref<Text>> priceTexts;
    // Shown while the upgrade can still be bought.
    std::vector<Ref<GameObject>> priceRelatedObjects;
    // Shown once the maximum is reached.
    std::vector<Ref<GameObject>> maxedOutRelatedObjects;

    // The level reached, loaded from the store.
    int32_t currentLevel = 0;
    // The price of the next level.
    int32_t upgradePrice = 0;

    // Listens to clicks and the balance, loads the level and shows the price or the maxed-out look.
    void Start() override;
    // The price of the next level, in whole coins; also stored in upgradePrice.
    int32_t PriceCalculation();
    // Click handler: pays and raises the level when the balance covers the price and the maximum is not
    // reached.
    void UpgradeBought();
    // The button takes clicks exactly when the balance covers the price, and never once maxed out.
    void CheckIfHasEnoughMoney(float balance);
    // The maximum level is reached.
    bool IsMaxedOut() const { return hasMaxLevel && currentLevel == maxLevel; }

    void Fields(FieldVisitor& v) override;

  private:
    void ShowMaxedOut();
    void ShowPrice();
};
