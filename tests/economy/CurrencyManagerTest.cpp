/*
 * Checks the stored currency balance together with its labels, change events, animator triggers
 * and level tally, and then the coins that fly to an icon. MakeManager wires up a manager but runs
 * no frame, so a test can store a balance and switch on effects before Frames(1) starts it.
 * Seconds then moves time past the delays and count-ups. Results are read from three places:
 * PlayerPrefs through Stored, the label's text, and the balances gathered in updates. The flying
 * coin tests put the same manager into a scene built from JSON.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "economy/CurrencyManager.h"
#include "economy/FlyingReward.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"
#include "tests/economy/EconomyTestSupport.h"

namespace {

class CurrencyManagerTest : public EconomyTest {
  protected:
    // A manager with one label and an animator with the gain and loss triggers; its first frame not run.
    CurrencyManager* MakeManager() {
        GameObject* go = Make("Currency");
        label = Make("Label")->AddComponent<Text>();
        anim = go->AddComponent<Animator>();
        anim->runtimeAnimatorController = Controller({"Gain", "Loss"});
        manager = go->AddComponent<CurrencyManager>();
        manager->anim = anim;
        manager->currencyTexts = {label};
        manager->gainTrigger = "Gain";
        manager->lossTrigger = "Loss";
        manager->increasingDuration = 0.5f;
        // Added before the first frame, so the balance announced at startup is recorded too; tests
        // that look only at later changes clear the list first.
        manager->onCurrencyUpdate.AddListener([this](float balance) { updates.push_back(balance); });
        return manager;
    }

    // Gives -1 as long as nothing has been stored, which lets a test prove that the balance was
    // never written.
    float Stored() const { return PlayerPrefs::GetFloat(CurrencyManager::GAME_CURRENCY, -1.0f); }

    CurrencyManager* manager = nullptr;
    Text* label = nullptr;
    Animator* anim = nullptr;
    std::vector<float> updates;
};

TEST_F(CurrencyManagerTest, FirstLaunchShowsZeroAndAnnouncesIt) {
    MakeManager();
    Frames(1);
    EXPECT_EQ(label->text, "0");
    EXPECT_EQ(updates, std::vector<float>{0.0f});
    EXPECT_EQ(log->Count(LogLevel::Info, "is nan False"), 1);
    // Showing zero on a first launch does not create the key.
    EXPECT_FALSE(PlayerPrefs::HasKey("CURRENCY"));
}

TEST_F(CurrencyManagerTest, AStoredNanIsReplacedByZero) {
    PlayerPrefs::SetFloat("CURRENCY", std::numeric_limits<float>::quiet_NaN());
    MakeManager();
    Frames(1);
    EXPECT_EQ(log->Count(LogLevel::Info, "is nan True"), 1);
    // The zero is written back to the store, not just used in memory.
    EXPECT_EQ(Stored(), 0.0f);
    EXPECT_EQ(manager->Currency(), 0.0f);
    EXPECT_EQ(label->text, "0");
}

TEST_F(CurrencyManagerTest, EveryChangeIsStoredUnderCurrencyAndStartsFromTheStoredValue) {
    PlayerPrefs::SetFloat("CURRENCY", 1000.0f);
    MakeManager();
    Frames(1);
    EXPECT_EQ(label->text, "1,000");

    manager->AddCurrency(250.0f);
    EXPECT_EQ(Stored(), 1250.0f);
    EXPECT_EQ(label->text, "1,250");
    EXPECT_EQ(updates.back(), 1250.0f);

    // Someone else changed the store: the next change builds on what is stored, not on memory.
    PlayerPrefs::SetFloat("CURRENCY", 5000.0f);
    // Building on the remembered 1250 would give 1251 instead of 5001.
    manager->AddCurrency(1.0f);
    EXPECT_EQ(Stored(), 5001.0f);
    EXPECT_EQ(manager->Currency(), 5001.0f);
}

TEST_F(CurrencyManagerTest, SpendingMoreThanTheBalanceIsNotPreventedHere) {
    PlayerPrefs::SetFloat("CURRENCY", 100.0f);
    MakeManager();
    Frames(1);
    // AddCurrency has no lower limit, so 100 - 300 is stored as -200; code that spends has to
    // compare the price with the balance beforehand.
    manager->AddCurrency(-300.0f);
    EXPECT_EQ(Stored(), -200.0f);
    EXPECT_EQ(label->text, "-200");
}

TEST_F(CurrencyManagerTest, ANanAmountChangesNothingButIsStillAnnounced) {
    PlayerPrefs::SetFloat("CURRENCY", 70.0f);
    MakeManager();
    Frames(1);
    updates.clear();
    manager->AddCurrency(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Stored(), 70.0f);
    // A NaN added to the tally would stay there, since every later sum would be NaN as well.
    EXPECT_EQ(manager->LevelCurrency(), 0.0f);
    EXPECT_EQ(updates, std::vector<float>{70.0f});
}

TEST_F(CurrencyManagerTest, AGainCountsUpAfterOneSecond) {
    PlayerPrefs::SetFloat("CURRENCY", 1000.0f);
    MakeManager()->hasTextIncreasingEffect = true;
    Frames(1);
    manager->AddCurrency(250.0f);
    EXPECT_EQ(Stored(), 1250.0f) << "the balance changes at once, only the labels wait";

    // The count-up waits 1 s and then takes the 0.5 s of increasingDuration. The checks fall at
    // 0.95 s, just before it starts, at 1.25 s, halfway through, and at 1.55 s, just after its
    // end.
    Seconds(0.95);
    EXPECT_EQ(label->text, "1,000");
    Seconds(0.3);
    std::string midway = label->text;
    EXPECT_NE(midway, "1,000");
    EXPECT_NE(midway, "1,250");
    Seconds(0.3);
    EXPECT_EQ(label->text, "1,250");
}

TEST_F(CurrencyManagerTest, ALossSetsTheLossTriggerAndCountsDownAtOnce) {
    PlayerPrefs::SetFloat("CURRENCY", 1000.0f);
    MakeManager();
    manager->hasTextIncreasingEffect = true;
    manager->hasFeedback = true;
    Frames(1);
    manager->AddCurrency(-300.0f);
    EXPECT_TRUE(anim->IsTriggerSet("Loss"));
    EXPECT_FALSE(anim->IsTriggerSet("Gain"));

    // A loss has no 1 s wait, so 0.25 s is already halfway through the 0.5 s count and 0.55 s is
    // past its end.
    Seconds(0.25);
    // Numbers below 1,000 carry no separator, so stof reads them whole; an unchanged "1,000" would
    // be read as 1 and fail the lower bound.
    float shown = std::stof(label->text);
    EXPECT_LT(shown, 1000.0f);
    EXPECT_GT(shown, 700.0f);
    Seconds(0.3);
    EXPECT_EQ(label->text, "700");
}

TEST_F(CurrencyManagerTest, AZeroGainSetsTheGainTriggerAfterTheFeedbackDelay) {
    PlayerPrefs::SetFloat("CURRENCY", 40.0f);
    MakeManager();
    manager->hasFeedback = true;
    manager->feedbackDelay = 0.5f;
    Frames(1);
    updates.clear();
    // Zero is treated as a gain: it is announced and sets the gain trigger although the balance
    // stays the same.
    manager->AddCurrency(0.0f);
    EXPECT_EQ(updates, std::vector<float>{40.0f});
    EXPECT_EQ(Stored(), 40.0f);

    // The checks at 0.4 s and 0.6 s lie on either side of the 0.5 s feedbackDelay.
    Seconds(0.4);
    EXPECT_FALSE(anim->IsTriggerSet("Gain"));
    Seconds(0.2);
    EXPECT_TRUE(anim->IsTriggerSet("Gain"));
    EXPECT_FALSE(anim->IsTriggerSet("Loss"));
}

TEST_F(CurrencyManagerTest, TheLevelTallyCollectsAndTakesBack) {
    MakeManager();
    Frames(1);
    manager->AddLevelCurrency(40.0f);
    EXPECT_EQ(Stored(), -1.0f) << "the tally alone does not touch the balance";
    manager->CollectLevelCurrency();
    EXPECT_EQ(Stored(), 40.0f);
    // The 40 paid out also passes through the tally, which makes 40 + 40 = 80.
    EXPECT_EQ(manager->LevelCurrency(), 80.0f) << "the collection itself is added to the tally";

    // From a cleared tally, the gain of 40 brings the balance to 80 and the tally to 40; removing
    // the tally takes both back, to 40 and 0.
    manager->levelCurrency = 0.0f;
    manager->AddCurrency(40.0f);
    manager->RemoveLevelCurrency();
    EXPECT_EQ(Stored(), 40.0f);
    EXPECT_EQ(manager->LevelCurrency(), 0.0f);
}

// A canvas with the coin icon at (300, 500), a parent for the flying coins and a coin template that
// scatters within 20 units in 0.2 s and flies for 0.5 s (give or take 0.2 s).
const char* const kFlyingCoinsScene = R"({"objects": [
  {"id": 1, "name": "Canvas", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
   "children": [
     {"id": 2, "name": "Icon", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]},
     {"id": 3, "name": "Coins", "transform": {"type": "RectTransform"}},
     {"id": 4, "name": "Coin", "transform": {"type": "RectTransform"},
      "components": [{"type": "Image"},
                     {"type": "FlyingReward", "explosionRadius": 20, "explosionDuration": 0.2,
                      "explosionEasing": 5, "movingDuration": 0.5, "movingEasing": 1,
                      "thisTransform": "#4", "rewardImage": "#4/Image"}]}
   ]}
]})";

// SetUp already creates the manager and runs its first frame, so these tests do not call
// MakeManager themselves.
class FlyingCoinsTest : public CurrencyManagerTest {
  protected:
    void SetUp() override {
        CurrencyManagerTest::SetUp();
        // A failed build leaves SetUp here, before the results of Find are dereferenced.
        ASSERT_TRUE(Build(kFlyingCoinsScene));
        MakeManager();
        GameObject* icon = GameObject::Find("Icon");
        icon->transform()->SetPosition({300.0f, 500.0f, 0.0f});
        manager->coinIcon = icon->GetComponent<Image>();
        spawnParent = GameObject::Find("Coins");
        manager->spawnParent = spawnParent->transform();
        manager->flyingCoin = GameObject::Find("Coin")->GetComponent<FlyingReward>();
        Frames(1);
    }

    // The coin template sits beside this parent, not under it, so only spawned coins are counted.
    int Coins() const { return static_cast<int>(spawnParent->children().size()); }

    GameObject* spawnParent = nullptr;
};

TEST_F(FlyingCoinsTest, SpawnsTheRoundedUpSquareRootOfTheAmountAtMostAHundred) {
    struct Case {
        int amount;
        int coins;
        const char* logged;
    };
    // The log shows the plain square root, while the number of coins is that root rounded up and
    // capped at 100. An amount of 10 logs 3.1622777 and spawns 4, and 20000 logs 141.42136 and
    // spawns 100. The root of a negative amount is NaN, which spawns none.
    const Case cases[] = {
        {0, 0, "Total coins spawned: 0"},         {-4, 0, "Total coins spawned: NaN"},
        {9, 3, "Total coins spawned: 3"},         {10, 4, "Total coins spawned: 3.1622777"},
        {10000, 100, "Total coins spawned: 100"}, {20000, 100, "Total coins spawned: 141.42136"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // No frame runs between the cases, so coins from earlier ones are still there and only the
        // difference counts.
        int before = Coins();
        manager->FlyingCoins(c.amount, {0.0f, 0.0f, 0.0f});
        EXPECT_EQ(Coins() - before, c.coins);
        EXPECT_EQ(log->Count(LogLevel::Info, c.logged), 1);
    }
    EXPECT_EQ(Stored(), -1.0f) << "flying coins do not touch the balance";
}

TEST_F(FlyingCoinsTest, ACoinScattersFliesToTheIconHidesAndGoesTwoSecondsLater) {
    // A fixed seed makes the random scatter and flight time the same on every run.
    Random::InitState(7);
    manager->FlyingCoins(1, {100.0f, 100.0f, 0.0f});
    ASSERT_EQ(Coins(), 1);
    GameObject* coin = spawnParent->children().front().get();
    // The Ref turns false once the coin is destroyed; the raw pointer gives no such sign and must
    // not be used after that.
    Ref<GameObject> alive = coin;
    EXPECT_EQ(coin->transform()->position(), (Vector3{100.0f, 100.0f, 0.0f}));

    // Just past the 0.2 s scatter, the coin must still be within explosionRadius of its start.
    Seconds(0.25);
    Vector3 scattered = coin->transform()->position();
    EXPECT_LE(Vector3::Distance(scattered, {100.0f, 100.0f, 0.0f}), 20.0f + 1e-3f);

    // This reaches 1.05 s, later than the slowest arrival at 0.2 + 0.7 = 0.9 s.
    Seconds(0.8);  // the flight lasts 0.5 s, give or take 0.2 s
    EXPECT_LT(Vector3::Distance(coin->transform()->position(), {300.0f, 500.0f, 0.0f}), 1e-3f);
    EXPECT_FALSE(coin->GetComponent<Image>()->enabled());
    EXPECT_TRUE(alive);
    // The slowest coin goes at about 2.9 s and this reaches 3.15 s; even the fastest, arriving at
    // 0.5 s, still existed at the check before.
    Seconds(2.1);
    EXPECT_FALSE(alive);
}

}  // namespace
