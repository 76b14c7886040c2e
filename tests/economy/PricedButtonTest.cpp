/*
 * Drives the two kinds of button that spend coins. A PricedButton takes its price from a price
 * list, gives out freebies before it charges, and reports outcomes through OnPurchase; an
 * UpgradeButton keeps its level in the settings store under its id and works out its price from
 * that level. Both fixtures store the balance before they create the currency manager, so that it
 * starts from that sum. The tests then press the buttons and compare the balance, the stored
 * values, the labels and the variant that shows.
 */
#include <memory>
#include <string>
#include <vector>

#include "device/RefusalNotice.h"
#include "economy/CurrencyManager.h"
#include "economy/PriceList.h"
#include "economy/PricedButton.h"
#include "economy/UpgradeButton.h"
#include "levels/LevelSettings.h"
#include "levels/ResourcesGameLevelData.h"
#include "platform/render/ParticleSystem.h"
#include "tests/economy/EconomyTestSupport.h"
#include "uikit/TwoImageButton.h"

namespace {

class PricedButtonTest : public EconomyTest {
  protected:
    // A balance, a price list "UNDO" and a priced button over a two-state pair, set up with an action
    // that counts and a condition the test controls; the first frame run.
    void MakeScene(float balance, std::vector<float> prices, int freebies) {
        PlayerPrefs::SetFloat("CURRENCY", balance);
        currency = Make("Currency")->AddComponent<CurrencyManager>();
        // The button is given only a raw pointer to the list, so the fixture owns it for the
        // length of the test.
        list = std::make_unique<PriceList>();
        list->id = "UNDO";
        list->freebies = freebies;
        list->prices = std::move(prices);
        GameObject* go = Make("Undo");
        two = go->AddComponent<TwoImageButton>();
        affordable = Make("Affordable")->AddComponent<Button>();
        notAffordable = Make("NotAffordable")->AddComponent<Button>();
        two->activeButton = affordable;
        two->inactiveButton = notAffordable;
        anim = go->AddComponent<Animator>();
        // Bought is a trigger and Highlight a bool; the names must match those handed to the
        // button below.
        anim->runtimeAnimatorController = Controller({"Bought"}, {"Highlight"});
        priced = go->AddComponent<PricedButton>();
        priced->id = "UNDO";
        priced->priceList = list.get();
        priced->button = two;
        priced->anim = anim;
        priced->bought = "Bought";
        priced->highlight = "Highlight";
        priceLabel = Make("Price")->AddComponent<Text>();
        freebieLabel = Make("Freebies")->AddComponent<Text>();
        priced->priceBoxes = {priceLabel};
        priced->freebieBoxes = {freebieLabel};
        priced->freebieUI = Make("FreebieUI");
        priced->priceUI = Make("PriceUI");
        priced->lockedButton = Make("Locked");
        // Hidden at the start, so that a lock seen later was shown by the button itself.
        priced->lockedButton->SetActive(false);
        priced->OnPurchase.AddListener([this](bool ok) { outcomes.push_back(ok); });
        Frames(1);
        // The condition is asked on a press and reads `allow` at that moment, so a test can change
        // it after set-up. The action runs when a freebie is used, not when coins are paid.
        priced->Setup([this] { ++actions; }, [this] { return allow; });
    }

    // The fallback of -99 is no count these tests reach, so a key that was not written cannot pass
    // for zero freebies.
    int StoredFreebies() const { return PlayerPrefs::GetInt("UNDO_FREEBIE", -99); }

    CurrencyManager* currency = nullptr;
    std::unique_ptr<PriceList> list;
    TwoImageButton* two = nullptr;
    Button* affordable = nullptr;
    Button* notAffordable = nullptr;
    Animator* anim = nullptr;
    PricedButton* priced = nullptr;
    Text* priceLabel = nullptr;
    Text* freebieLabel = nullptr;
    int actions = 0;
    bool allow = true;
    std::vector<bool> outcomes;
};

TEST_F(PricedButtonTest, CoinPurchasesWalkThePriceStepsAndRepeatTheLast) {
    MakeScene(2000, {100, 250, 500}, 0);
    EXPECT_EQ(priceLabel->text, "100");
    EXPECT_FALSE(priced->freebieUI->activeSelf());
    EXPECT_TRUE(priced->priceUI->activeSelf());
    // Three price steps and four purchases: the fourth pays the last step again, which leaves 2000
    // - 100 - 250 - 500 - 500 = 650.
    const float paid[] = {100, 250, 500, 500};
    float balance = 2000;
    for (float price : paid) {
        EXPECT_EQ(priced->GetPrice(), price);
        EXPECT_EQ(priceLabel->text, std::to_string(static_cast<int>(price)))
            << "the label shows the next price";
        // Asserted rather than expected, because the balance worked out below would be wrong for
        // the rest of the loop if a click were not taken.
        ASSERT_TRUE(affordable->Click());
        balance -= price;
        EXPECT_EQ(currency->Currency(), balance);
    }
    EXPECT_EQ(priceLabel->text, "500");
    EXPECT_EQ(actions, 0) << "a coin purchase only pays; the owner acts on OnPurchase";
    EXPECT_EQ(outcomes, std::vector<bool>(4, true));
    EXPECT_EQ(priced->purchases, 4);
    EXPECT_TRUE(anim->IsTriggerSet("Bought"));
    // 650 left: 500 is still affordable; after one more only 150 are, and the other variant shows.
    ASSERT_TRUE(affordable->Click());
    // The fifth purchase leaves 650 - 500 = 150, less than the repeated price of 500.
    EXPECT_FALSE(two->buttonState);
    EXPECT_TRUE(notAffordable->gameObject()->activeSelf());
}

TEST_F(PricedButtonTest, FreebiesComeFirstAreStoredAndThenTheFirstPriceApplies) {
    MakeScene(0, {100, 250}, 2);
    // GetPrice answers -1 while a freebie is left, and the first price of the list only once the
    // count has come down to 0.
    EXPECT_EQ(priced->GetPrice(), -1.0f);
    EXPECT_EQ(freebieLabel->text, "2");
    EXPECT_TRUE(priced->freebieUI->activeSelf());
    EXPECT_FALSE(priced->priceUI->activeSelf());
    EXPECT_TRUE(two->buttonState) << "a freebie is affordable with no coins";
    // Two presses use up both freebies, 2 to 1 to 0. Each runs the action and neither touches the
    // balance, which is 0 from the start.
    ASSERT_TRUE(affordable->Click());
    ASSERT_TRUE(affordable->Click());
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(StoredFreebies(), 0);
    EXPECT_EQ(currency->Currency(), 0.0f);
    EXPECT_EQ(priced->GetPrice(), 100.0f);
    EXPECT_EQ(priceLabel->text, "100");
    EXPECT_FALSE(two->buttonState);

    // A new scene reads the stored count, not the configured one.
    PriceList again;
    again.id = "UNDO";
    again.freebies = 2;
    // Init is what reads the store. With `freebies` set to 2 above, a result of 0 can only be the
    // stored count.
    again.Init();
    EXPECT_EQ(again.Freebies(), 0);
}

TEST_F(PricedButtonTest, APriceOfZeroIsTakenTheFreebieWayEvenBelowZeroFreebies) {
    MakeScene(0, {0, 100}, 0);
    ASSERT_TRUE(affordable->Click());
    EXPECT_EQ(actions, 1);
    // The freebie way takes one off the count even when none is left, so the stored number goes
    // from 0 to -1. A negative count still lets the list price apply, as the last check shows.
    EXPECT_EQ(StoredFreebies(), -1);
    EXPECT_EQ(priced->purchases, 0) << "the 0 price is not a coin purchase, so the step does not move";
    // The price step follows coin purchases, so the button is still at the first price, 0, and has
    // not moved on to 100.
    EXPECT_EQ(priced->GetPrice(), 0.0f);
}

TEST_F(PricedButtonTest, ARefusedConditionChangesNothing) {
    MakeScene(500, {100}, 1);
    allow = false;
    ASSERT_TRUE(affordable->Click());
    // The press is taken and answered with false, so a listener on OnPurchase learns of the
    // refusal although nothing was paid or used.
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(priced->timesPurchased, 0);
    EXPECT_EQ(list->Freebies(), 1);
    EXPECT_EQ(currency->Currency(), 500.0f);
}

// A single freebie is added quietly. Three at once set the Highlight bool and put a copy of the
// particles object into the scene, found by the "(Clone)" at the end of its name. Both grants
// count, so the store and the label end at 1 + 3 = 4.
TEST_F(PricedButtonTest, GrantingTwoOrMoreFreebiesIsCelebrated) {
    MakeScene(0, {100}, 0);
    GameObject* sparkle = Make("Sparkle");
    priced->feedbackParticles = sparkle;
    priced->AddFreebie(1);
    EXPECT_FALSE(anim->GetBool("Highlight"));
    EXPECT_EQ(GameObject::Find("Sparkle(Clone)"), nullptr);
    priced->AddFreebie(3);
    EXPECT_TRUE(anim->GetBool("Highlight"));
    EXPECT_NE(GameObject::Find("Sparkle(Clone)"), nullptr);
    EXPECT_EQ(StoredFreebies(), 4);
    EXPECT_EQ(freebieLabel->text, "4");
}

// The cases share one button and one settings store, so their order matters: the unlock and the
// highlight that come with level5 are still there when level6 is played. The level objects are
// left as created, and nothing here gives them a number or an order.
TEST_F(PricedButtonTest, AnUnlockLevelLocksTheButtonUntilThatLevelIsPlayed) {
    auto level3 = std::make_unique<ResourcesGameLevelData>();
    auto level5 = std::make_unique<ResourcesGameLevelData>();
    auto level6 = std::make_unique<ResourcesGameLevelData>();
    auto* settings = Make("Managers")->AddComponent<LevelSettings>();
    MakeScene(500, {100}, 0);
    priced->needsLevelToUnlock = true;
    priced->unlockLevel = level5.get();

    struct Case {
        ResourcesGameLevelData* playing;
        bool locked;
        bool highlighted;
    };
    const Case cases[] = {
        {level3.get(), true, false}, {level5.get(), false, true}, {level6.get(), false, true}};
    for (const Case& c : cases) {
        settings->currentLevel = c.playing;
        // Hidden by hand before each update, so that a visible lock can only come from the
        // UpdateStatus that follows.
        priced->lockedButton->SetActive(false);
        priced->UpdateStatus();
        EXPECT_EQ(priced->lockedButton->activeSelf(), c.locked);
        EXPECT_EQ(affordable->gameObject()->activeSelf(), !c.locked);
        // The balance of 500 covers the price of 100, so the unlocked button shows the affordable
        // variant. The locked one hides both variants, and this check therefore holds in all three
        // cases.
        EXPECT_FALSE(notAffordable->gameObject()->activeSelf());
        EXPECT_EQ(priced->IsUnlocked(), !c.locked);
        EXPECT_EQ(anim->GetBool("Highlight"), c.highlighted);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("POWERUP_UNLOCKED_UNDO"), 1);
}

// Unlocked while its scene lives, as by a player's progress stored on the way to a level: the lock shown at
// the scene's start goes, and the button takes presses again.
TEST_F(PricedButtonTest, AButtonUnlockedAfterShowingLockedDropsItsLock) {
    auto level3 = std::make_unique<ResourcesGameLevelData>();
    auto level4 = std::make_unique<ResourcesGameLevelData>();
    auto* settings = Make("Managers")->AddComponent<LevelSettings>();
    // The level played is not the unlock level and no unlock is stored yet, so the first
    // UpdateStatus shows the lock.
    settings->currentLevel = level4.get();
    MakeScene(500, {100}, 0);
    priced->needsLevelToUnlock = true;
    priced->unlockLevel = level3.get();
    priced->UpdateStatus();
    ASSERT_TRUE(priced->lockedButton->activeSelf());
    ASSERT_FALSE(affordable->gameObject()->activeSelf());

    // Unlike in the test above, the lock is not hidden by hand: the second UpdateStatus has to
    // take it away and bring the affordable variant back.
    priced->UnlockPowerUp();
    priced->UpdateStatus();
    EXPECT_FALSE(priced->lockedButton->activeSelf());
    EXPECT_TRUE(affordable->gameObject()->activeSelf());
    EXPECT_FALSE(anim->GetBool("Highlight")) << "not the unlock level: nothing to celebrate";
}

TEST_F(PricedButtonTest, APressOnTheTooDearLookIsAnsweredWithWhy) {
    // The button is not handed this notice. The press and the static Shown both reach it without a
    // pointer from the test, so it only has to be in the scene.
    auto* refusal = Make("Notice")->AddComponent<RefusalNotice>();
    refusal->note = Make("Note")->AddComponent<RectTransform>();
    refusal->label = refusal->note->gameObject()->AddComponent<Text>();
    // 10 coins do not cover the price of 100, so the scene starts with the not-affordable variant
    // showing.
    MakeScene(10, {100}, 0);
    ASSERT_FALSE(two->buttonState);
    notAffordable->Click();
    EXPECT_EQ(RefusalNotice::Shown(), "Not enough coins");
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(currency->Currency(), 10.0f);
    // A lock whose level no catalogue holds still says that it unlocks later.
    EXPECT_EQ(priced->LockedReason(), "Unlocks at a later level");
}

// Several upgrades can stand in one scene over the same currency manager. Each MakeUpgrade call
// replaces the pointers to the button, the upgrade and the price label, so a test that still needs
// an earlier upgrade has to keep its own pointers to it.
class UpgradeButtonTest : public EconomyTest {
  protected:
    // An upgrade stored under `id` at a stored level, over one currency manager with `balance` coins (made
    // by the first call); the first frame run.
    UpgradeButton* MakeUpgrade(const std::string& id, float balance, UpgradeButton::ScalingMethod method,
                               int base, int increment, int storedLevel, int maxLevel = 0) {
        // On later calls `balance` is ignored, because the one manager already holds the running
        // sum.
        if (!currency) {
            PlayerPrefs::SetFloat("CURRENCY", balance);
            currency = Make("Currency")->AddComponent<CurrencyManager>();
        }
        // Level 0 is left unstored, which is how an upgrade that was not bought yet looks in the
        // store.
        if (storedLevel > 0) PlayerPrefs::SetInt(id, storedLevel);
        GameObject* go = Make("Upgrade" + id);
        button = go->AddComponent<Button>();
        upgrade = go->AddComponent<UpgradeButton>();
        upgrade->button = button;
        upgrade->id = id;
        upgrade->scalingMethod = method;
        upgrade->basePrice = base;
        upgrade->priceIncrement = increment;
        // A `maxLevel` of 0 means that the upgrade has no maximum.
        upgrade->hasMaxLevel = maxLevel > 0;
        upgrade->maxLevel = maxLevel;
        priceLabel = Make("Price")->AddComponent<Text>();
        upgrade->priceTexts = {priceLabel};
        upgrade->priceRelatedObjects = {Make("PriceTag")};
        upgrade->maxedOutRelatedObjects = {Make("MaxedOut")};
        // Hidden here, so that finding it active later proves the upgrade showed it.
        upgrade->maxedOutRelatedObjects[0]->SetActive(false);
        Frames(1);
        return upgrade;
    }

    CurrencyManager* currency = nullptr;
    Button* button = nullptr;
    UpgradeButton* upgrade = nullptr;
    Text* priceLabel = nullptr;
};

TEST_F(UpgradeButtonTest, PricesGrowByAdditionOrMultiplicationAlsoFromAStoredLevel) {
    using Method = UpgradeButton::ScalingMethod;
    struct Case {
        const char* id;
        Method method;
        int increment;
        int storedLevel;
        std::vector<int> prices;  // shown at the stored level and after each purchase
    };
    // With a base of 100, level 2 costs 100 + 2 * 50 = 200 by addition and 100 * 2 * 2 = 400 by
    // multiplication. The stored cases must therefore begin at the price the unstored ones reach
    // after two purchases.
    const Case cases[] = {
        {"ADD", Method::Addition, 50, 0, {100, 150, 200}},
        {"ADD_STORED", Method::Addition, 50, 2, {200, 250}},
        {"MUL", Method::Multiply, 2, 0, {100, 200, 400}},
        {"MUL_STORED", Method::Multiply, 2, 2, {400, 800}},
    };
    // Carried on from case to case, since all of them spend from the same manager. The purchases
    // add up to 250 + 200 + 300 + 400 = 1150, well within the 10000.
    float balance = 10000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MakeUpgrade(c.id, balance, c.method, 100, c.increment, c.storedLevel);
        for (size_t i = 0; i < c.prices.size(); ++i) {
            EXPECT_EQ(upgrade->upgradePrice, c.prices[i]);
            EXPECT_EQ(priceLabel->text, std::to_string(c.prices[i]));
            // The last price is checked but not paid, so a case buys one level fewer than it lists
            // prices.
            if (i + 1 == c.prices.size()) break;
            ASSERT_TRUE(button->Click());
            balance -= static_cast<float>(c.prices[i]);
            EXPECT_EQ(currency->Currency(), balance);
            EXPECT_EQ(PlayerPrefs::GetInt(c.id), c.storedLevel + static_cast<int>(i) + 1);
        }
    }
}

TEST_F(UpgradeButtonTest, APriceTooLargeForWholeCoinsIsHeldAtTheLimitInsteadOfTurningNegative) {
    // Level 9 would cost 100 times 10 to the ninth power, which is 100,000,000,000 and far past
    // INT32_MAX at 2,147,483,647.
    MakeUpgrade("BIG", 0, UpgradeButton::ScalingMethod::Multiply, 100, 10, 9);
    EXPECT_EQ(upgrade->upgradePrice, INT32_MAX);
}

TEST_F(UpgradeButtonTest, WithoutEnoughCoinsAClickDoesNothing) {
    MakeUpgrade("SPEED", 99, UpgradeButton::ScalingMethod::Addition, 100, 50, 0);
    EXPECT_FALSE(button->interactable) << "the balance is checked before its first change";
    // Called directly, past the disabled button, to show that UpgradeBought checks the balance
    // itself.
    upgrade->UpgradeBought();
    EXPECT_EQ(currency->Currency(), 99.0f);
    EXPECT_EQ(upgrade->currentLevel, 0);
    // The one coin missing from the price of 100. No frame is run after it, so the button must
    // react to the balance change itself.
    currency->AddCurrency(1);
    EXPECT_TRUE(button->interactable);
}

TEST_F(UpgradeButtonTest, TheMaximumIsReachedOnlyAtExactlyMaxLevelAndStaysShut) {
    // An increment of 0 keeps the price at 100 on every level. With 1000 coins at hand, only the
    // maximum can then be what disables a button.
    UpgradeButton* maxed = MakeUpgrade("AT_MAX", 1000, UpgradeButton::ScalingMethod::Addition, 100, 0, 3, 3);
    Button* maxedButton = button;
    EXPECT_FALSE(maxedButton->interactable);
    EXPECT_FALSE(maxed->priceRelatedObjects[0]->activeSelf());
    EXPECT_TRUE(maxed->maxedOutRelatedObjects[0]->activeSelf());

    MakeUpgrade("PAST_MAX", 1000, UpgradeButton::ScalingMethod::Addition, 100, 0, 4, 3);
    EXPECT_TRUE(button->interactable) << "a stored level past the maximum is not taken as maxed out";
    EXPECT_TRUE(upgrade->priceRelatedObjects[0]->activeSelf());

    currency->AddCurrency(500);
    EXPECT_FALSE(maxedButton->interactable) << "a balance change must not reopen a maxed-out upgrade";
    // Called past the disabled button again: the maximum must hold here too, so the balance stays
    // at 1000 + 500 and the stored level at 3.
    maxed->UpgradeBought();
    EXPECT_EQ(currency->Currency(), 1500.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("AT_MAX"), 3);
}

TEST_F(UpgradeButtonTest, TheLastLevelBoughtShowsTheMaxedOutLook) {
    // At level 1 the price is 100 + 1 * 100 = 200, which leaves 1000 - 200 = 800, and the purchase
    // reaches the maximum of 2.
    MakeUpgrade("SPEED", 1000, UpgradeButton::ScalingMethod::Addition, 100, 100, 1, 2);
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(currency->Currency(), 800.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("SPEED"), 2);
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(upgrade->maxedOutRelatedObjects[0]->activeSelf());
    EXPECT_FALSE(upgrade->priceRelatedObjects[0]->activeSelf());
}

// Counts how often it is switched on, to see an effect restarted.
class EnableCounter : public Behaviour {
  public:
    int enabled = 0;
    void OnEnable() override { ++enabled; }
};

TEST_F(UpgradeButtonTest, APurchasePlaysTheFeedbackAndRestartsTheEffects) {
    MakeUpgrade("SPEED", 1000, UpgradeButton::ScalingMethod::Addition, 100, 100, 0);
    upgrade->hasFeedbackAnimation = true;
    upgrade->feedbackAnimator = Make("Feedback")->AddComponent<Animator>();
    // The upgrade sets a trigger called "go" without being given that name here, so the controller
    // must have one of exactly this name.
    upgrade->feedbackAnimator->runtimeAnimatorController = Controller({"go"});
    upgrade->hasEffects = true;
    auto* running = Make("Running")->AddComponent<EnableCounter>();
    GameObject* idle = Make("Idle");
    auto* resting = idle->AddComponent<EnableCounter>();
    idle->SetActive(false);
    upgrade->respectiveEffects = {running->gameObject(), idle};
    // Read before the click, because building and switching the objects may already have counted;
    // the checks look at the difference only.
    const int runningBefore = running->enabled;
    const int restingBefore = resting->enabled;

    ASSERT_TRUE(button->Click());
    EXPECT_TRUE(upgrade->feedbackAnimator->IsTriggerSet("go"));
    EXPECT_EQ(running->enabled, runningBefore + 1) << "a running effect is switched off and on again";
    EXPECT_TRUE(idle->activeSelf());
    EXPECT_EQ(resting->enabled, restingBefore + 1) << "a resting effect is switched on";

    // Without the flags a purchase plays nothing.
    upgrade->hasFeedbackAnimation = false;
    upgrade->hasEffects = false;
    // Cleared by hand, since the first purchase left the trigger set and the second check would
    // otherwise see that one.
    upgrade->feedbackAnimator->ResetTrigger("go");
    ASSERT_TRUE(button->Click());
    EXPECT_FALSE(upgrade->feedbackAnimator->IsTriggerSet("go"));
    EXPECT_EQ(running->enabled, runningBefore + 1);
}

}  // namespace
