/*
 * Drives the cheat manager through button clicks and simulated time. The fixture builds the corner
 * buttons, panel, currency and log label by hand, and the tests then tap corners by index and look
 * at the panel, the remembered taps, the coin balance and the log. Simulated time matters because
 * the manager forgets an unfinished sequence after the fixture's two-second delay.
 */
#include <gtest/gtest.h>

#include "economy/CurrencyManager.h"
#include "game/CheatManager.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "tests/support/EngineFixture.h"

namespace {
class CheatManagerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
        GameObject* root = Make("Cheats");
        // Kept inactive until every field is set, so the manager first becomes active with its
        // buttons, panel and order in place.
        root->SetActive(false);
        currency = Make("Coins")->AddComponent<CurrencyManager>();
        panel = GameObject::Create("CheatPanel", root->transform());
        panel->SetActive(false);
        cheats = root->AddComponent<CheatManager>();
        cheats->cheatPanel = panel;
        cheats->delayBeforeReset = 2;
        auto button = [&](const char* name) {
            return GameObject::Create(name, root->transform())->AddComponent<Button>();
        };
        cheats->leftBottomCornerButton = corners[0] = button("BottomLeft");
        cheats->rightBottomCornerButton = corners[1] = button("BottomRight");
        cheats->leftUpCornerButton = corners[2] = button("UpLeft");
        cheats->rightUpCornerButton = corners[3] = button("UpRight");
        cheats->goldButton = gold = button("Gold");
        cheats->closeButton = close = button("Close");
        cheats->logButton = logButton = button("Log");
        cheats->logLabel = logLabel = GameObject::Create("LogLabel", root->transform())->AddComponent<Text>();
        using Id = CheatManager::ButtonID;
        // In the indices Tap takes, this order is 2, 3, 1, 0, the sequence the tests below play.
        cheats->correctOrder = {Id::UpLeft, Id::UpRight, Id::BottomRight, Id::BottomLeft};
        root->SetActive(true);
        Frames(1);
    }
    // Taps corner i (0 bottom left, 1 bottom right, 2 up left, 3 up right).
    void Tap(int i) { corners[i]->Click(); }

    CheatManager* cheats = nullptr;
    CurrencyManager* currency = nullptr;
    GameObject* panel = nullptr;
    Button* corners[4] = {};
    Button* gold = nullptr;
    Button* close = nullptr;
    Button* logButton = nullptr;
    Text* logLabel = nullptr;
};
}  // namespace

TEST_F(CheatManagerTest, TheConfiguredOrderOpensThePanelWhichGivesCoinsAndCloses) {
    for (int i : {2, 3, 1}) {
        Tap(i);
        // Three waits of 1.5 add up to 4.5 seconds, past the delay of 2, yet the sequence
        // survives: the delay runs from the latest tap, not from the first.
        Seconds(1.5);
    }
    EXPECT_FALSE(panel->activeSelf());
    Tap(0);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(cheats->currentOrder.empty());
    // The balance is compared as a difference, so the starting amount does not matter; two clicks
    // must add 2000 together.
    const float before = currency->Currency();
    gold->Click();
    gold->Click();
    EXPECT_FLOAT_EQ(currency->Currency() - before, 2000.0f);
    close->Click();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(CheatManagerTest, AWrongTapOrAPauseForgetsTheSequence) {
    Tap(2);
    Tap(0);  // wrong second tap: forgotten, and it does not start a new sequence
    EXPECT_TRUE(cheats->currentOrder.empty());
    EXPECT_FALSE(cheats->waitingForInput);
    Tap(3);  // the right second corner now counts as a first tap, which is wrong
    Tap(1);
    Tap(0);
    // Had the first tap of corner 2 been kept, the taps 3, 1, 0 would have completed the order and
    // opened the panel.
    EXPECT_FALSE(panel->activeSelf());

    for (int i : {2, 3, 1}) Tap(i);
    Seconds(2.5);
    EXPECT_TRUE(cheats->currentOrder.empty()) << "a pause longer than the delay forgets the taps";
    Tap(0);
    EXPECT_FALSE(panel->activeSelf());
    // The full order works straight after the failed attempts, so a forgotten sequence leaves
    // nothing behind that blocks the next one.
    for (int i : {2, 3, 1, 0}) Tap(i);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(CheatManagerTest, TheLogSwitchKeepsOrDropsInformationLinesAndSaysWhich) {
    // The shipped game starts with them dropped; the label shows the setting it finds.
    Debug::KeepInfo(false);
    // The setting was changed after the fixture activated the manager, so the label is refreshed
    // by hand before it is read.
    cheats->ShowInfoLog();
    EXPECT_EQ(logLabel->text, "Info log: off");
    struct Step {
        bool kept;
        const char* label;
    };
    // Starting from off, the first click must switch to on and the second back to off.
    for (const Step& step : {Step{true, "Info log: on"}, Step{false, "Info log: off"}}) {
        SCOPED_TRACE(step.label);
        logButton->Click();
        EXPECT_EQ(Debug::KeepsInfo(), step.kept);
        EXPECT_EQ(logLabel->text, step.label);
        // Emptied on each step so the counts below cover only the lines logged here, not those of
        // the previous step.
        log->entries.clear();
        Debug::Log("a line");
        Debug::LogWarning("a warning");
        EXPECT_EQ(log->Count(LogLevel::Info, "a line"), step.kept ? 1 : 0);
        EXPECT_EQ(log->Count(LogLevel::Warning, "a warning"), 1);
    }
}
