/*
 * Tests the buttons that show one of two looks: a button with two variants, a stored on/off
 * toggle, a button that pays its price while active, and a pair chosen by the date. The fixtures
 * that change the running platform or the device clock put the earlier one back at tear-down, so
 * that no test passes its platform or time on to the next. Objects that act on being enabled are
 * built inactive and switched on once their fields are set.
 */
#include <memory>
#include <string>
#include <vector>

#include "economy/ActivationButton.h"
#include "economy/CurrencyManager.h"
#include "economy/DailyButtonActivation.h"
#include "platform/core/Clock.h"
#include "platform/services/DevicePlatform.h"
#include "tests/economy/EconomyTestSupport.h"
#include "uikit/ToggleButton.h"
#include "uikit/TwoImageButton.h"

namespace {

class StatefulButtonsTest : public EconomyTest {
  protected:
    // A button on an object of its own.
    Button* MakeButton(const std::string& name) { return Make(name)->AddComponent<Button>(); }
};

TEST_F(StatefulButtonsTest, TwoImageButtonShowsOneVariantAndFiresOnlyItsEvent) {
    Button* active = MakeButton("Active");
    Button* inactive = MakeButton("Inactive");
    Animator* activeAnim = active->gameObject()->AddComponent<Animator>();
    Animator* inactiveAnim = inactive->gameObject()->AddComponent<Animator>();
    activeAnim->runtimeAnimatorController = inactiveAnim->runtimeAnimatorController = Controller({"Clicked"});
    auto* two = Make("Two")->AddComponent<TwoImageButton>();
    two->activeButton = active;
    two->inactiveButton = inactive;
    two->active_anim = activeAnim;
    two->inactive_anim = inactiveAnim;
    two->active_hasAnimations = two->inactive_hasAnimations = true;
    two->clickedString = "Clicked";
    int activeClicks = 0, inactiveClicks = 0;
    two->onActiveClick.AddListener([&] { ++activeClicks; });
    two->onInactiveClick.AddListener([&] { ++inactiveClicks; });
    Frames(1);

    two->SetState(false);
    EXPECT_FALSE(two->buttonState);
    EXPECT_FALSE(active->gameObject()->activeSelf());
    EXPECT_TRUE(inactive->gameObject()->activeSelf());
    EXPECT_FALSE(active->Click()) << "the hidden variant takes no clicks";
    EXPECT_TRUE(inactive->Click());
    EXPECT_EQ(inactiveClicks, 1);
    EXPECT_EQ(activeClicks, 0);
    EXPECT_TRUE(inactiveAnim->IsTriggerSet("Clicked"));

    two->SetState(true);
    EXPECT_TRUE(active->gameObject()->activeSelf());
    EXPECT_FALSE(inactive->gameObject()->activeSelf());
    EXPECT_TRUE(active->Click());
    EXPECT_EQ(activeClicks, 1);
    EXPECT_EQ(inactiveClicks, 1);
    EXPECT_TRUE(activeAnim->IsTriggerSet("Clicked"));
}

class ToggleButtonTest : public StatefulButtonsTest {
  protected:
    void TearDown() override {
        RunningPlatform::current = platform;
        StatefulButtonsTest::TearDown();
    }

    // A "Music" toggle whose default is on for Android and off for iOS, enabled once set up.
    ToggleButton* MakeToggle() {
        GameObject* go = Make("Toggle");
        // Enabling is what makes the toggle take up its state and announce it, so the id, the
        // defaults and the listener have to be in place before that.
        go->SetActive(false);
        button = go->AddComponent<Button>();
        anim = go->AddComponent<Animator>();
        // The toggle goes straight to one of these two states when it is enabled, and the tests
        // read the state's name without running a frame.
        anim->runtimeAnimatorController = Controller({}, {"status"}, {"OFF IDLE", "ON IDLE"});
        toggle = go->AddComponent<ToggleButton>();
        toggle->button = button;
        toggle->anim = anim;
        toggle->toggleId = "Music";
        toggle->defaultStatusAndroid = true;
        toggle->defaultStatusIOS = false;
        toggle->onClick.AddListener([this](bool status) { announced.push_back(status); });
        go->SetActive(true);
        return toggle;
    }

    // Read when the fixture is constructed, before a test changes it, and put back by TearDown.
    DevicePlatform platform = RunningPlatform::current;
    Button* button = nullptr;
    Animator* anim = nullptr;
    ToggleButton* toggle = nullptr;
    std::vector<bool> announced;
};

TEST_F(ToggleButtonTest, StartsFromThePlatformDefaultAndStoresThePress) {
    struct Case {
        DevicePlatform platform;
        bool status;
    };
    // Desktop shares the default set for Android; of these three only the iPhone takes the iOS
    // one.
    for (Case c : {Case{DevicePlatform::Android, true}, Case{DevicePlatform::IPhone, false},
                   Case{DevicePlatform::Desktop, true}}) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        // The press at the end of the previous case stored a value, which would win over the
        // platform default.
        PlayerPrefs::DeleteAll();
        announced.clear();
        RunningPlatform::current = c.platform;
        MakeToggle();
        EXPECT_EQ(toggle->status, c.status);
        EXPECT_EQ(announced, std::vector<bool>{c.status});
        EXPECT_EQ(anim->GetBool("status"), c.status);
        EXPECT_EQ(anim->currentStateName(), c.status ? "ON IDLE" : "OFF IDLE");
        // Starting from the default does not store it; the key is written by the first press.
        EXPECT_FALSE(PlayerPrefs::HasKey("Toggle_Music"));

        EXPECT_TRUE(button->Click());
        EXPECT_EQ(toggle->status, !c.status);
        // On is stored as 1 and off as 0, so the fallback of -1 gives away a press that was not
        // stored.
        EXPECT_EQ(PlayerPrefs::GetInt("Toggle_Music", -1), c.status ? 0 : 1);
        EXPECT_EQ(announced.back(), !c.status);
        EXPECT_EQ(anim->GetBool("status"), !c.status);
        // Destroyed at once, so that the next case does not run beside this toggle.
        DestroyImmediate(toggle->gameObject());
    }
}

TEST_F(ToggleButtonTest, ReEnablingAnnouncesTheStoredStateAndListensOnce) {
    PlayerPrefs::SetInt("Toggle_Music", 0);
    MakeToggle();
    EXPECT_FALSE(toggle->status) << "a stored value wins over the default";

    toggle->gameObject()->SetActive(false);
    // If disabling left the listener on, enabling would add a second one, and a single press would
    // flip the state twice, back to where it was.
    EXPECT_EQ(button->onClick.listenerCount(), 0);
    toggle->gameObject()->SetActive(true);
    // One announcement for each of the two times it was enabled, although the state did not change
    // in between.
    EXPECT_EQ(announced, (std::vector<bool>{false, false}));
    EXPECT_EQ(button->onClick.listenerCount(), 1);

    button->Click();
    EXPECT_TRUE(toggle->status) << "one press flips the state once";
    EXPECT_EQ(PlayerPrefs::GetInt("Toggle_Music", -1), 1);
}

// Counts the hooks it is called with.
class CountingActivationButton : public ActivationButton {
  public:
    int activatedClicks = 0;
    int deactivatedClicks = 0;

  protected:
    void OnButtonActivatedClick() override { ++activatedClicks; }
    void OnButtonDeactivatedClick() override { ++deactivatedClicks; }
};

class ActivationButtonTest : public StatefulButtonsTest {
  protected:
    // A currency manager over a stored balance and a button of that price; both past their first frame.
    void MakeScene(float balance, float price, bool useOnce) {
        PlayerPrefs::SetFloat("CURRENCY", balance);
        currency = Make("Currency")->AddComponent<CurrencyManager>();
        GameObject* go = Make("Buy");
        go->SetActive(false);
        button = go->AddComponent<Button>();
        activation = go->AddComponent<CountingActivationButton>();
        activation->price = price;
        activation->useOnce = useOnce;
        activation->activated = Make("Activated");
        activation->deactivated = Make("Deactivated");
        priceLabel = Make("Price")->AddComponent<Text>();
        activation->priceTexts = {priceLabel};
        go->SetActive(true);
        Frames(1);
    }
    // Looks at both objects, so that neither this check nor its counterpart holds when both looks
    // show or none does.
    bool ShowsActivated() const {
        return activation->activated->activeSelf() && !activation->deactivated->activeSelf();
    }
    bool ShowsDeactivated() const {
        return !activation->activated->activeSelf() && activation->deactivated->activeSelf();
    }
    // Reads the settings store rather than the manager, so the tests also see that a payment was
    // stored. The -1 tells a missing key from an empty balance.
    float Balance() const { return PlayerPrefs::GetFloat("CURRENCY", -1.0f); }

    CurrencyManager* currency = nullptr;
    Button* button = nullptr;
    CountingActivationButton* activation = nullptr;
    Text* priceLabel = nullptr;
};

TEST_F(ActivationButtonTest, FollowsTheBalanceAndPaysWhenActive) {
    MakeScene(499.0f, 500.0f, false);
    EXPECT_EQ(priceLabel->text, "500");
    EXPECT_TRUE(ShowsDeactivated());
    button->Click();
    EXPECT_EQ(activation->deactivatedClicks, 1);
    EXPECT_EQ(Balance(), 499.0f) << "a click that cannot pay costs nothing";

    // 499 + 1 = 500 meets the price exactly, and that is enough to activate the button.
    currency->AddCurrency(1.0f);
    EXPECT_TRUE(ShowsActivated());
    button->Click();
    EXPECT_EQ(activation->activatedClicks, 1);
    EXPECT_EQ(Balance(), 0.0f);
    EXPECT_TRUE(ShowsDeactivated()) << "paying brought the balance below the price";
}

TEST_F(ActivationButtonTest, AOneTimeButtonPaysOnceAndKeepsItsActivatedLook) {
    MakeScene(1000.0f, 300.0f, true);
    // The first press pays 300. The other two go to the deactivated hook although the activated
    // look stays, and cost nothing, so 1000 - 300 = 700 remain.
    button->Click();
    button->Click();
    button->Click();
    EXPECT_EQ(activation->activatedClicks, 1);
    EXPECT_EQ(activation->deactivatedClicks, 2);
    EXPECT_EQ(Balance(), 700.0f);

    // Brings the balance to 0, which would turn a button that can be used again to its deactivated
    // look.
    currency->AddCurrency(-700.0f);
    EXPECT_TRUE(ShowsActivated()) << "a paid one-time button no longer follows the balance";
}

class DailyButtonTest : public StatefulButtonsTest {
  protected:
    void SetUp() override {
        StatefulButtonsTest::SetUp();
        // 23:30 universal time on 7 March 2024 is already 8 March locally.
        auto manual = std::make_unique<ManualClock>();
        manual->SetUtc(2024, 3, 7, 23, 30);
        // Three hours ahead, 23:30 on the 7th becomes 02:30 on the 8th, so the local and the
        // universal date differ and the test can tell which one is compared.
        manual->SetUtcOffsetSeconds(3 * 3600);
        // Install hands back the clock it replaces, and TearDown needs that one to restore it.
        previousClock = DeviceClock::Install(std::move(manual));
    }
    void TearDown() override {
        DeviceClock::Install(std::move(previousClock));
        StatefulButtonsTest::TearDown();
    }
    // Whether the activated button shows, after checking that exactly one of the two does.
    bool ShowsActivated() {
        // Builds a new pair on each call, so that each one decides by the date stored at that
        // time.
        GameObject* go = Make("Daily");
        go->SetActive(false);
        auto* daily = go->AddComponent<DailyButtonActivation>();
        daily->activatedButton = MakeButton("Activated");
        daily->deactivatedButton = MakeButton("Deactivated");
        go->SetActive(true);
        Frames(1);
        bool activated = daily->activatedButton->gameObject()->activeSelf();
        EXPECT_NE(activated, daily->deactivatedButton->gameObject()->activeSelf());
        return activated;
    }
    std::unique_ptr<Clock> previousClock;
};

TEST_F(DailyButtonTest, ShowsTheActivatedButtonUnlessTheStoredDateIsTodayInUniversalTime) {
    EXPECT_TRUE(ShowsActivated()) << "nothing stored reads as NONE";
    // The date is stored as text with a two-digit day, the month's name and the year, and it has
    // to match in that form.
    PlayerPrefs::SetString("_", "08 March 2024");
    EXPECT_TRUE(ShowsActivated()) << "the local date is not the one compared";
    PlayerPrefs::SetString("_", "07 March 2024");
    EXPECT_FALSE(ShowsActivated());
}

}  // namespace
