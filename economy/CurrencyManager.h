// The soft currency (coins): the balance kept in the settings store, its compact display in any number of
// labels, the gain and loss feedback, the counting effect and the bursts of flying coins.
//
//   CurrencyManager::Instance->AddCurrency(-price);  // callers check the balance first; it is not clamped
#pragma once

#include <string>
#include <vector>

#include "kit/MulticastEvent.h"
#include "kit/SceneSingleton.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class FlyingReward;

class CurrencyManager : public Vek::SceneSingleton<CurrencyManager> {
  public:
    // The store key of the balance (a float).
    static inline const std::string GAME_CURRENCY = "CURRENCY";

    // Count the labels from the old to the new value on a change, instead of jumping.
    bool hasTextIncreasingEffect = false;
    // Play the animator's gain or loss trigger on a change.
    bool hasFeedback = false;
    // Seconds before the gain trigger is set.
    float feedbackDelay = 0.0f;
    // Seconds the counting effect takes.
    float increasingDuration = 0.0f;
    // Animator of the coin display.
    Ref<Animator> anim;
    // The coin icon; flying coins fly to its rectangle.
    Ref<Image> coinIcon;
    // Parent of the flying coins.
    Ref<Transform> spawnParent;
    // Template of one flying coin.
    Ref<FlyingReward> flyingCoin;
    // Every label that shows the balance.
    std::vector<Ref<Text>> currencyTexts;
    // Animator trigger of a gain.
    std::string gainTrigger;
    // Animator trigger of a loss.
    std::string lossTrigger;

    // The balance; reloaded from the store at the start of every change.
    float currency = 0.0f;
    // Fired with the balance after every change, and once on the first frame.
    Vek::Events::MulticastEvent<void(float)> onCurrencyUpdate;
    // Everything added since the first frame.
    float levelCurrency = 0.0f;

    // The balance.
    float Currency() const { return currency; }
    // What was added since the first frame.
    float LevelCurrency() const { return levelCurrency; }
    // The balance event, for subscribing.
    Vek::Events::MulticastEvent<void(float)>& OnCurrencyUpdate() { return onCurrencyUpdate; }

    // Loads the balance (a stored NaN becomes 0), shows it, starts the tally and announces the balance.
    void Start() override;

    // Changes the stored balance by amount (negative to spend), then notifies, animates and shows it.
    void AddCurrency(float amount);
    // Adds the tally to the balance.
    void CollectLevelCurrency();
    // Takes the tally back from the balance.
    void RemoveLevelCurrency();
    // Adds to the tally only.
    void AddLevelCurrency(float amount);
    // Sends about the square root of amount coins (at most 100) from a world position to the coin icon;
    // the balance is not touched.
    void FlyingCoins(int amount, Vector3 worldPosition);
    // Writes the balance into every label.
    void ShowCurrency();

    // The compact price text of a number ("999", "1,234", "12.9K", "2.34M"), cut down rather than rounded
    // up.
    static std::string DisplayPrice(float number);
    // The compact balance text: as DisplayPrice, with two decimals from 10^10 up, computed in double
    // precision from 10^7 up.
    static std::string DisplayCurrency(float number);

    // Waits feedbackDelay seconds, then sets the gain trigger.
    Routine AnimationFeedback(float amount);
    // After delay seconds, counts the labels from start to newValue over increasingDuration in fixed
    // steps and ends on the balance of that moment.
    Routine IncreasingEffect(float start, float newValue, float delay);

    void Fields(FieldVisitor& v) override;

  private:
    void WriteLabels(const std::string& text);
};
