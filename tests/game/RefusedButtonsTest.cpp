// Every button of the shipped game that can be pressed while it cannot act answers the press: touched on
// the screen, it shakes, plays the refusal sound and says why, and nothing is paid or used.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/DeadEndNotice.h"
#include "game/Harness.h"
#include "game/HintButton.h"
#include "kit/PersistedKeys.h"
#include "platform/audio/AudioService.h"
#include "platform/core/GameObject.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace {

// Drives the game with harness script lines and reads the result from the JSON state: the notice,
// the sounds played, and the coins, freebies and upgrades. The tests first bring a button into a
// state where it must refuse, then tap or press it and compare. Fresh in-memory settings and a
// recording audio service are installed before each test, so no stored choice carries over and
// sounds can be checked by name. Taps go through screen coordinates, while the press line names
// the button directly.
class RefusedButtonsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
        AudioService::Install(std::make_unique<RecordingAudio>());
    }
    // The recorder is removed only after the base teardown, so whatever runs during that still
    // finds it installed.
    void TearDown() override {
        EngineTest::TearDown();
        AudioService::Install(nullptr);
    }
    void Run(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) harness.Execute(line);
    }
    // A finger's tap at the middle of the shown object of that name.
    void TapOn(const std::string& name) {
        // The corners read below give the tap its position, so the canvases are brought up to date
        // first.
        for (Canvas* canvas : Canvas::RootCanvasesTopFirst()) canvas->Refresh();
        GameObject* object = GameObject::Find(name);
        // A fatal assertion in a helper leaves only the helper; the calling test goes on to its
        // own checks.
        ASSERT_NE(object, nullptr) << name << " is not shown";
        Vector3 corners[4];
        static_cast<RectTransform*>(object->transform())->GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 40) and
        // (180, 80) give a tap at (140, 60).
        harness.Execute("tap " + std::to_string((corners[0].x + corners[2].x) * 0.5f) + " " +
                        std::to_string((corners[0].y + corners[2].y) * 0.5f));
    }
    Harness harness;
};

// Stores zero free uses, so that with no coins either there is nothing left to pay with. Call it
// before the level line, as the tests here do.
void NoFreebies() {
    for (const char* list : {"UNDO", "EXTRA_NAIL", "HINT"})
        PlayerPrefs::SetInt(Vek::PersistedKeys::Freebies(list), 0);
}

TEST_F(RefusedButtonsTest, EveryButtonThatCannotActShakesSoundsAndSaysWhy) {
    struct Case {
        const char* what;
        std::function<void()> before;  // settings made before the lines run
        std::vector<std::string> lines;
        const char* button;
        const char* why;
    };
    // The button is the object visible in the refusing state, which can have a name of its own,
    // such as UndoButtonEmpty. Coins are set last in a script, so nothing gained earlier in it can
    // pay. The fully upgraded case has 5000 coins, so that the upgrade level and not the price is
    // the reason given.
    const std::vector<Case> cases = {
        {"extra nail before its level", {}, {"level 1"}, "ExtraNailLocked", "Unlocks at level 3"},
        {"gift already claimed today",
         {},
         {"level 1", "press DailyGiftButton"},
         "DailyGiftClaimed",
         "Come back tomorrow"},
        {"undo with nothing to undo", {}, {"level 3"}, "UndoButton", "Nothing to undo"},
        {"undo too dear", NoFreebies, {"level 3", "coins 0"}, "UndoButtonEmpty", "Not enough coins"},
        {"extra nail too dear",
         NoFreebies,
         {"level 4", "coins 0"},
         "ExtraNailButtonEmpty",
         "Not enough coins"},
        {"hint too dear", NoFreebies, {"level 3", "coins 0"}, "HintButtonEmpty", "Not enough coins"},
        {"reward upgrade too dear",
         {},
         {"level 1", "solve", "wait 3", "coins 0"},
         "RewardUpgradeButton",
         "Not enough coins"},
        {"reward upgrade at its top",
         [] { PlayerPrefs::SetInt(Vek::PersistedKeys::UpgradeLevel("WIN_REWARD_UPGRADE"), 5); },
         {"level 1", "solve", "wait 3", "coins 5000"},
         "RewardUpgradeButton",
         "Fully upgraded"},
        {"new skin too dear",
         {},
         {"level 1", "solve", "wait 3", "coins 0"},
         "BuySkinButton",
         "Not enough coins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one store. Without this, a gift claimed or freebies zeroed by one case
        // would still hold in the next; the case's own settings must therefore come after it.
        PlayerPrefs::DeleteAll();
        if (c.before) c.before();
        Run(c.lines);
        // Gives movement from the script time to end, so that the position taken as home is the
        // one at rest.
        harness.Execute("wait 2");
        const Json before = harness.State();
        GameObject* object = GameObject::Find(c.button);
        ASSERT_NE(object, nullptr);
        auto* rect = static_cast<RectTransform*>(object->transform());
        const Vector2 home = rect->anchoredPosition();

        TapOn(c.button);
        // A few frames in, the shake must have moved the button; the 2 seconds further down must
        // be enough to end it and clear the notice.
        harness.Execute("frames 4");
        EXPECT_NE(rect->anchoredPosition(), home) << "the button shakes";
        const Json after = harness.State();
        EXPECT_EQ(after["notice"], c.why);
        // The whole list is compared, so an extra sound, such as one for a successful press, fails
        // too.
        EXPECT_EQ(after["sounds"], Json::array({"Sounds/Refusal"}));
        EXPECT_EQ(after["coins"], before["coins"]);
        EXPECT_EQ(after["freebies"], before["freebies"]);
        EXPECT_EQ(after["upgrades"], before["upgrades"]);
        harness.Execute("wait 2");
        // A shake that ended away from its start would let the button wander with repeated
        // presses.
        EXPECT_EQ(rect->anchoredPosition(), home);
        EXPECT_EQ(harness.State()["notice"], "");
    }
}

TEST_F(RefusedButtonsTest, AHintThatFindsNoLineShakesAndSoundsAndItsMessageSaysWhy) {
    Run({"level 3", "wait 1"});
    const std::vector<HintButton*> hints = FindObjectsOfType<HintButton>(true);
    ASSERT_EQ(hints.size(), 1u);
    // A budget of 1 makes the search give up, although the button itself is able to act.
    hints.front()->searchBudget = 1;
    const Json before = harness.State();
    TapOn("HintButton");
    const Json after = harness.State();
    EXPECT_EQ(hints.front()->message->text, "No hint found in time");
    // This refusal is told in the hint's own message, so the common notice must stay empty.
    EXPECT_EQ(after["notice"], "");
    EXPECT_EQ(after["sounds"], Json::array({"Sounds/Refusal"}));
    EXPECT_EQ(after["freebies"], before["freebies"]);
}

// The script gets an error and the player still gets the notice; catching the error lets the state
// be read afterwards.
TEST_F(RefusedButtonsTest, AScriptPressOnASwitchedOffButtonIsAnsweredAndFails) {
    Run({"level 1", "solve", "wait 3", "coins 0"});
    EXPECT_THROW(harness.Execute("press RewardUpgradeButton"), HarnessError);
    EXPECT_EQ(harness.State()["notice"], "Not enough coins");
}

// Level 2 is below the unlock level, so the label is still shown, and its number agrees with the
// notice in the table above.
TEST_F(RefusedButtonsTest, TheLockedExtraNailShowsItsUnlockLevelFromItsData) {
    harness.Execute("level 2");
    GameObject* label = GameObject::Find("ExtraNailLockedLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->text, "Level 3");
}

TEST_F(RefusedButtonsTest, TheDeadEndUndoSaysWhenTheUndoIsTooDear) {
    NoFreebies();
    Run({"level 3", "coins 0", "wait 1"});
    const std::vector<DeadEndNotice*> notices = FindObjectsOfType<DeadEndNotice>(true);
    ASSERT_EQ(notices.size(), 1u);
    ASSERT_TRUE(notices.front()->panel);
    // The panel is switched on by hand, which spares playing the level into a dead end.
    notices.front()->panel->SetActive(true);
    // The result is dropped; the state line after the tap is expected to list the refusal as its
    // only sound.
    harness.State();
    TapOn("DeadEndUndoButton");
    const Json after = harness.State();
    EXPECT_EQ(after["notice"], "Not enough coins");
    EXPECT_EQ(after["sounds"], Json::array({"Sounds/Refusal"}));
}

}  // namespace
