// The level flow's harness commands in process: `press` takes only the buttons a finger could press, and
// `level N` starts level N on the shipped content as a player who won the levels before it (and met the
// buttons that unlock on them).
#include <gtest/gtest.h>

#include "levels/GameManager.h"
#include "levels/LevelSettings.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/harness/HarnessCommandsFixture.h"

namespace {

class LevelCommandsTest : public HarnessCommandsTest {};

// A 1080 x 2106 canvas with a panel holding the button Go and a card that may be moved over it.
const char* const Panel = R"({"objects": [
  {"id": 1, "name": "Canvas", "transform": {"type": "RectTransform"},
   "components": [{"type": "Canvas", "referenceResolution": [1080, 2106]}],
   "children": [
     {"id": 2, "name": "Panel",
      "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "CanvasGroup"}],
      "children": [
        {"id": 3, "name": "Go",
         "transform": {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [0, -300]},
         "components": [{"type": "Image"}, {"type": "Button"}]},
        {"id": 4, "name": "Card",
         "transform": {"type": "RectTransform", "sizeDelta": [300, 300], "anchoredPosition": [600, 600]},
         "components": [{"type": "Image"}]}
      ]}
   ]},
  {"id": 9, "name": "EventSystem", "components": [{"type": "EventSystem"}]}
]})";

TEST_F(LevelCommandsTest, PressTakesOnlyAButtonAFingerCouldPress) {
    LoadReport report{"panel.json", {}};
    auto roots = Content::BuildObjects(Json::parse(Panel), report);
    ASSERT_TRUE(report.ok());
    for (auto& root : roots) Engine::Place(std::move(root), nullptr, nullptr);
    Frames(1);
    Button* go = GameObject::Find("Go")->GetComponent<Button>();
    int clicks = 0;
    go->onClick.AddListener([&] { ++clicks; });
    CanvasGroup* panel = GameObject::Find("Panel")->GetComponent<CanvasGroup>();
    auto* card = dynamic_cast<RectTransform*>(GameObject::Find("Card")->transform());

    EXPECT_EQ(Run("press Go\n"), "");
    EXPECT_EQ(clicks, 1);

    struct Case {
        const char* name;
        std::function<void()> arrange, undo;
        std::string error;
    };
    const Case cases[] = {
        {"faded out", [&] { panel->SetAlpha(0); }, [&] { panel->SetAlpha(1); }, "the button Go is hidden"},
        {"switched off", [&] { panel->gameObject()->SetActive(false); },
         [&] { panel->gameObject()->SetActive(true); }, "no button named Go is shown"},
        {"under a card",
         [&] {
             card->SetAnchoredPosition({0, -300});
         },
         [&] {
             card->SetAnchoredPosition({600, 600});
         },
         "the button Go is covered by Card"},
        {"off the screen",
         [&] {
             dynamic_cast<RectTransform*>(go->transform())->SetAnchoredPosition({0, -3000});
         },
         [&] {
             dynamic_cast<RectTransform*>(go->transform())->SetAnchoredPosition({0, -300});
         },
         "the button Go is off the screen"},
        {"not taking clicks", [&] { go->interactable = false; }, [&] { go->interactable = true; },
         "the button Go does not take clicks now"},
        {"no such button", [] {}, [] {}, "no button named Stop is shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_EQ(
            Run(std::string("press ") + (c.error.find("Stop") != std::string::npos ? "Stop" : "Go") + "\n"),
            c.error);
        c.undo();
        EXPECT_EQ(clicks, 1);
    }
    EXPECT_EQ(Run("press Go\n"), "");
    EXPECT_EQ(clicks, 2);
}

TEST_F(LevelCommandsTest, LevelNStartsLikeAPlayerReachingIt) {
    ASSERT_EQ(Run("level 1\n"), "");
    LevelsDataController* levels = GameManager::Instance->LevelController(false);
    const int count = static_cast<int>(levels->gameLevels.size());
    ASSERT_GT(count, 3);
    // The shown number, the stored position as the wins before leave it, and the tutorial hand only on
    // the first level.
    struct Case {
        int number;
        int index;
        int highest;
        bool hand;
    };
    const Case cases[] = {
        {3, 2, 1, false},
        {1, 0, -1, true},
        {count, count - 1, count - 2, false},
        {count + 1, levels->restartOnLevel, count - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ASSERT_EQ(Run("level " + std::to_string(c.number) + "\n"), "");
        Json state = harness.State();
        EXPECT_EQ(state["gameState"], "Play");
        EXPECT_EQ(state["shownLevel"], c.number);
        EXPECT_EQ(state["levelIndex"], c.index);
        EXPECT_EQ(levels->HighestLevelIndex(), c.highest);
        EXPECT_EQ(LevelSettings::Instance->currentLevel, levels->gameLevels[static_cast<size_t>(c.index)]);
        EXPECT_EQ(GameObject::Find("Hand") != nullptr, c.hand);
    }

    // After a skip (asked, then confirmed) the in-game panel has gone: its undo cannot be pressed.
    ASSERT_EQ(
        Run("level 2\npress UndoButton\npress SkipButton\npress SkipQuestionConfirmButton\nframes 30\n"), "");
    EXPECT_EQ(Run("press UndoButton\n"), "no button named UndoButton is shown");

    for (const char* bad : {"level 0\n", "level -2\n", "level 100001\n"})
        EXPECT_EQ(Run(bad), "level takes a level number from 1 to 100000") << bad;
}

// The extra nail unlocks on level 3: reached by `level N`, it is locked before and unlocked after, as for
// a player who played the levels on the way.
TEST_F(LevelCommandsTest, LevelNFindsTheButtonsUnlockedOnTheWayUnlocked) {
    auto extraNail = [&] { return harness.State()["pricedButtons"]["ExtraNailPowerup"]["state"]; };
    ASSERT_EQ(Run("level 2\n"), "");
    EXPECT_EQ(extraNail(), "locked");
    ASSERT_EQ(Run("level 5\n"), "");
    EXPECT_EQ(extraNail(), "affordable");
}

// On a fresh install, `level N` from level 3 on finds the extra nail as a player who got there does: not
// covered by its lock, and pressed, it spends its freebie and lengthens the rack.
TEST_F(LevelCommandsTest, LevelNLeavesTheExtraNailPressableFromItsUnlockLevelOn) {
    struct Case {
        int level;
        bool unlocked;
    };
    for (const Case c : {Case{2, false}, Case{3, true}, Case{4, true}, Case{10, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ASSERT_EQ(Run("store clear\nlevel " + std::to_string(c.level) + "\nwait 1\n"), "");
        const size_t slots = harness.State()["rack"].size();
        EXPECT_EQ(harness.State()["pricedButtons"]["ExtraNailPowerup"]["state"],
                  c.unlocked ? "affordable" : "locked");
        EXPECT_EQ(Run("press ExtraNailButton\n"),
                  c.unlocked ? "" : "no button named ExtraNailButton is shown");
        ASSERT_EQ(Run("wait 1\n"), "");
        const Json state = harness.State();
        EXPECT_EQ(state["rack"].size(), slots + (c.unlocked ? 1 : 0));
        EXPECT_EQ(state["freebies"]["EXTRA_NAIL"], c.unlocked ? 0 : 1);
    }
}

}  // namespace
