/*
 * Checks popups, the skip button and the reload buttons by what they do to the level. The popup
 * tests record the level's status around each open and close, which also reveals the order in
 * which the manager works. The skip tests press the button by name and read the catalogue, the
 * game state and the log. The reload tests run a whole scene from content, finish the level by
 * raising an event, press a button on the end panel and look at which level the reloaded scene
 * plays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/DailyLevelsDataController.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "screens/Popup.h"
#include "screens/PopupsManager.h"
#include "screens/ReloadSceneButton.h"
#include "screens/SkipLevelButton.h"
#include "tests/levels/ContentSupport.h"
#include "tests/levels/LevelsFixture.h"
#include "tests/support/TempContentRoot.h"

namespace {

// A popup that notes the level's status after each of its own opens and closes.
class RecordingPopup : public Popup {
  public:
    // The base class runs first, so the note holds the status that opening led to: "open Pause"
    // means the level is paused once the popup is open.
    void Open(bool forcePause) override {
        Popup::Open(forcePause);
        seen.push_back("open " + Status());
    }
    void Close() override {
        Popup::Close();
        seen.push_back("close " + Status());
    }
    // Tells Pause from the rest: a status other than Pause reads as "Play", and "none" means there
    // is no level at all.
    static std::string Status() {
        if (!LevelSettings::Instance) return "none";
        return LevelSettings::Instance->gameStatus == GameStatus::Pause ? "Pause" : "Play";
    }
    std::vector<std::string> seen;
};

class PopupsTest : public LevelsTest {
  protected:
    // The close button is a child of the popup and is listed before the tests run a frame or open
    // the popup.
    RecordingPopup* MakePopup(const std::string& name) {
        GameObject* g = Make(name);
        auto* popup = g->AddComponent<RecordingPopup>();
        popup->closeButtons.push_back(
            GameObject::Create(name + "Close", g->transform())->AddComponent<Button>());
        return popup;
    }
};

TEST_F(PopupsTest, OpeningAPopupClosesTheOneOpenAndPausesTheLevel) {
    MakeGameManager(3);
    Wake();
    MakeGameScene();
    auto* registry = Make("Popups")->AddComponent<PopupsManager>();
    RecordingPopup* first = MakePopup("First");
    RecordingPopup* second = MakePopup("Second");
    Frames(1);
    ASSERT_EQ(settings->gameStatus, GameStatus::Play);

    registry->OpenPopup(first);
    registry->OpenPopup(second);
    // The first popup must close before the second opens. Its close puts the level back to Play,
    // so in the opposite order the second popup would be open over a running level and the status
    // below would not be Pause.
    EXPECT_EQ(first->seen, (std::vector<std::string>{"open Pause", "close Play"}));
    EXPECT_EQ(second->seen, (std::vector<std::string>{"open Pause"}));
    EXPECT_EQ(registry->currentPopup, second);
    EXPECT_EQ(settings->gameStatus, GameStatus::Pause);

    // Its close button resumes play.
    EXPECT_TRUE(second->closeButtons.front()->Click());
    EXPECT_EQ(settings->gameStatus, GameStatus::Play);

    // Opening without a forced pause leaves the status alone.
    second->Open(false);
    EXPECT_EQ(settings->gameStatus, GameStatus::Play);

    // A popup whose scene is gone counts as none.
    DestroyImmediate(second->gameObject());
    registry->OpenPopup(first);
    EXPECT_EQ(settings->gameStatus, GameStatus::Pause);
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
}

// No game manager or level is made here, so opening and closing must both cope with missing level
// settings.
TEST_F(PopupsTest, PopupsWorkWithoutALevel) {
    auto* registry = Make("Popups")->AddComponent<PopupsManager>();
    RecordingPopup* popup = MakePopup("Lonely");
    Frames(1);
    registry->OpenPopup(popup);
    popup->closeButtons.front()->Click();
    EXPECT_EQ(popup->seen, (std::vector<std::string>{"open none", "close none"}));
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
}

TEST_F(PopupsTest, LookupByTypeFindsTheFirstLivePopupOrLogs) {
    auto* registry = Make("Popups")->AddComponent<PopupsManager>();
    EXPECT_EQ(registry->GetPopupReference(PopupType::Ingredient), nullptr);
    // With an empty list the lookup gives null and logs once. The same count after the second
    // lookup shows that a successful one logs nothing.
    EXPECT_EQ(log->Count(LogLevel::Info, "Couldnt get the reference for popup of type: Ingredient"), 1);

    RecordingPopup* gone = MakePopup("Gone");
    RecordingPopup* found = MakePopup("Found");
    RecordingPopup* later = MakePopup("Later");
    // The destroyed popup keeps its place at the front of the list, so the lookup has to step over
    // it. Two live ones follow, to show that the earlier wins.
    registry->popups = {gone, found, later};
    DestroyImmediate(gone->gameObject());
    EXPECT_EQ(registry->GetPopupReference(PopupType::Ingredient), found);
    EXPECT_EQ(log->Count(LogLevel::Info, "Couldnt get the reference for popup of type: Ingredient"), 1);
}

TEST_F(PopupsTest, TheSkipButtonCompletesTheLevelOnce) {
    MakeGameManager(3);
    Wake();
    MakeGameScene();
    GameObject* skip = Make("SkipButton");
    skip->AddComponent<Button>();
    skip->AddComponent<SkipLevelButton>();
    Frames(1);
    ASSERT_EQ(state->CurrentGameState(), GameState::Play);

    ASSERT_TRUE(Button::Press("SkipButton"));
    EXPECT_EQ(state->CurrentGameState(), GameState::End);
    // The index counts from 0 and the shown number from 1, so finishing the first level moves them
    // to 1 and 2, while the log line names the level just completed.
    EXPECT_EQ(catalogue->LevelIndex(), 1);
    EXPECT_EQ(catalogue->ShownLevelIndex(), 2);
    EXPECT_EQ(log->Count(LogLevel::Info, "Complete Level: 1"), 1);
    EXPECT_TRUE(ui->winPanel->gameObject()->activeSelf());
    EXPECT_TRUE(confetti->activeSelf());

    // Pressed again, or the last band cleared after it: the level has already completed.
    ASSERT_TRUE(Button::Press("SkipButton"));
    events->AllElasticsWereCleared();
    // A second completion would move the index on to 2 and repeat the log lines, so an unchanged
    // index and single lines prove that the later two triggers were ignored.
    EXPECT_EQ(catalogue->LevelIndex(), 1);
    EXPECT_EQ(log->Count(LogLevel::Info, "Complete Level: 1"), 1);
    EXPECT_EQ(log->Count(LogLevel::Info, "[CLASSICLEVELMANAGER] Called LevelCompleted"), 1);
}

TEST_F(PopupsTest, TheSkipButtonWithoutALevelDoesNothing) {
    GameObject* skip = Make("SkipButton");
    skip->AddComponent<Button>();
    // The button is found as soon as the component is added, before a frame runs, so the Button
    // has to be on the object first.
    EXPECT_EQ(skip->AddComponent<SkipLevelButton>()->button, skip->GetComponent<Button>());
    Frames(1);
    EXPECT_TRUE(Button::Press("SkipButton"));
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
}

// The game scene as a file: the level flow, the screens, a next-level button on the win panel wired in
// content and a daily retry button on the lose panel that wires itself.
const char* const kGameScene = R"({"objects": [
  {"id": 1, "name": "Managers", "components": [
    {"type": "GameEventsProvider"}, {"type": "GameStateProvider"},
    {"type": "LevelSettings", "managers": [{"type": 0, "manager": "#1/ClassicLevelManager"}]},
    {"type": "ClassicLevelManager"},
    {"type": "LevelCompleteTransitionController"}, {"type": "LevelFailedTransitionController"},
    {"type": "UIManager", "winPanel": "#2/CanvasGroup", "losePanel": "#4/CanvasGroup",
     "inGamePanel": "#6/CanvasGroup", "levelTexts": ["#7/Text"]}]},
  {"id": 2, "name": "WinPanel", "components": [{"type": "CanvasGroup"}], "children": [
    {"id": 3, "name": "NextButton", "components": [
      {"type": "Button", "onClick": {"calls": [{"target": "#3/ReloadSceneButton", "method": "Reload"}]}},
      {"type": "ReloadSceneButton"}]}]},
  {"id": 4, "name": "LosePanel", "components": [{"type": "CanvasGroup"}], "children": [
    {"id": 5, "name": "RetryButton", "components": [{"type": "Button"},
      {"type": "ReloadSceneButton", "isDaily": true}]}]},
  {"id": 6, "name": "InGamePanel", "components": [{"type": "CanvasGroup"}], "children": [
    {"id": 7, "name": "LevelLabel", "components": [{"type": "Text"}]}]}
]})";

class ReloadTest : public LevelsTest {
  protected:
    // The scene is stored under its name before it is loaded, and the daily controller is attached
    // before Wake. The managers are made here and not in the scene file.
    void SetUp() override {
        LevelsTest::SetUp();
        content.Scene("Game", kGameScene);
        MakeGameManager(3);
        auto* daily = GameObject::Create("DailyLevels", managerRoot->transform())
                          ->AddComponent<DailyLevelsDataController>();
        // Both catalogues list the same levels, so a daily retry can be checked against the same
        // level assets.
        daily->gameLevels = catalogue->gameLevels;
        managerRoot->GetComponent<GameManager>()->dailyLevelsController = daily;
        Wake();
        LoadGame();
    }

    // Loads the game scene and runs until its level has started.
    void LoadGame() {
        SceneManager::LoadScene("Game");
        // The scene is switched at the end of the first frame and runs its own first frame in the
        // second.
        Frames(2);
    }
    // Presses a button of the end panels on the frame after they were shown, then waits for the reload.
    void PressAndReload(const char* button) {
        Frames(1);
        // A failed assertion leaves this helper but not the test that called it, whose later
        // checks still run.
        ASSERT_TRUE(Button::Press(button));
        Frames(2);
    }
    // Looked up through the instance each time, because a reload replaces the scene's objects and
    // a kept pointer would go stale.
    GameLevelData* Playing() const { return LevelSettings::Instance->currentLevel.Get(); }
    std::string Label() const { return UIManager::Instance->levelTexts.front()->text; }

    // As a member it exists before SetUp writes the scene and is removed after TearDown has run.
    TempContentRoot content;
};

TEST_F(ReloadTest, AfterAWinTheReloadPlaysTheNextLevelAfterALossTheSameOne) {
    ASSERT_EQ(Playing(), LevelAsset(0));
    EXPECT_EQ(Label(), "Level 1");

    GameEventsProvider::Instance->AllElasticsWereCleared();
    PressAndReload("NextButton");
    ASSERT_EQ(Playing(), LevelAsset(1));
    EXPECT_EQ(Label(), "Level 2");
    EXPECT_FALSE(UIManager::Instance->winPanel->gameObject()->activeSelf());
    EXPECT_EQ(LevelAsset(1)->loads, 1);

    // A loss does not move the catalogue on, so the retry loads level 2 again and its load count
    // goes from 1 to 2.
    GameEventsProvider::Instance->PlayerBoardIsFull();
    PressAndReload("RetryButton");
    EXPECT_EQ(Playing(), LevelAsset(1)) << "the daily catalogue shares the stored position";
    EXPECT_EQ(Label(), "Level 2");
    EXPECT_EQ(LevelAsset(1)->loads, 2);
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
}

}  // namespace
