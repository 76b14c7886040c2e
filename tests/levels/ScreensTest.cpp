/*
 * Checks the manager of the level's panels, labels and tutorial overlays. The fixture builds the
 * screens from content but runs no frame, so a test can change the manager before its first frame
 * sets the panels up. The fade tests then call the manager and step game time, reading the alpha
 * and the on switch apart, since a panel can be on and still invisible.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "screens/UIManager.h"
#include "tests/levels/ContentSupport.h"
#include "tests/levels/LevelsFixture.h"

namespace {

// The screens of a level: the three panels (the in-game one off, as a scene may leave it), two level
// labels and two tutorial overlays.
const char* const kScreens = R"({"objects": [
  {"id": 1, "name": "Screens", "components": [{"type": "UIManager",
    "winPanel": "#2/CanvasGroup", "losePanel": "#3/CanvasGroup", "inGamePanel": "#4/CanvasGroup",
    "levelTexts": ["#5/Text", "#6/Text"], "levelOffset": 0, "initialFade": 0.4,
    "onboardings": [{"group": "#7/CanvasGroup", "level": 0}, {"group": "#8/CanvasGroup", "level": 1}]}]},
  {"id": 2, "name": "WinPanel", "components": [{"type": "CanvasGroup"}]},
  {"id": 3, "name": "LosePanel", "components": [{"type": "CanvasGroup"}]},
  {"id": 4, "name": "InGamePanel", "active": false, "components": [{"type": "CanvasGroup"}],
   "children": [{"id": 5, "name": "LevelLabel", "components": [{"type": "Text"}]}]},
  {"id": 6, "name": "PauseLevelLabel", "components": [{"type": "Text"}]},
  {"id": 7, "name": "TapHint", "components": [{"type": "CanvasGroup"}]},
  {"id": 8, "name": "SwipeHint", "components": [{"type": "CanvasGroup"}]}
]})";

class ScreensTest : public LevelsTest {
  protected:
    void SetUp() override {
        LevelsTest::SetUp();
        MakeGameManager(3);
        Wake();
        // Set before the screens are built, so the first frame has a number to show that differs
        // from the starting level.
        catalogue->SetShownLevelIndex(12);
        ASSERT_TRUE(BuildContent(kScreens));
        ui = UIManager::Instance.Get();
        win = ui->winPanel.Get();
        lose = ui->losePanel.Get();
        inGame = ui->inGamePanel.Get();
    }

    static bool On(const CanvasGroup* group) { return group->gameObject()->activeSelf(); }
    // Reads through each reference, so it cannot be used once a test has added an empty label.
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        for (const Ref<Text>& label : ui->levelTexts) out.push_back(label->text);
        return out;
    }
    bool OnboardingsOn() const {
        for (const OnboardingGroup& g : ui->onboardings)
            if (On(g.group.Get())) return true;
        return false;
    }

    CanvasGroup *win = nullptr, *lose = nullptr, *inGame = nullptr;
};

TEST_F(ScreensTest, TheFirstFrameShowsTheInGamePanelAndTheShownLevelNumber) {
    // The content leaves the win and lose panels on and the in-game one off, so this frame has to
    // flip all three.
    Frames(1);
    EXPECT_FALSE(On(win));
    EXPECT_FALSE(On(lose));
    EXPECT_TRUE(On(inGame));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Level 12", "Level 12"}));

    struct Case {
        int shown;
        int offset;
        const char* text;
    };
    // The text shows the level plus the offset: 12 - 1 gives 11 and 1 + 4 gives 5.
    const Case cases[] = {{12, 0, "Level 12"}, {12, -1, "Level 11"}, {1, 4, "Level 5"}, {40, 0, "Level 40"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        catalogue->SetShownLevelIndex(c.shown);
        ui->levelOffset = c.offset;
        ui->SetLevelNumber();
        EXPECT_EQ(Labels(), (std::vector<std::string>{c.text, c.text}));
    }
}

TEST_F(ScreensTest, MissingPanelsAreLeftOutOfTheFirstFrame) {
    // Three ways for something to be missing: an empty reference, a reference to a destroyed
    // object and an empty entry among the labels.
    ui->winPanel = nullptr;
    DestroyImmediate(lose->gameObject());
    ui->inGamePanel = nullptr;
    ui->levelTexts.push_back(nullptr);
    Frames(1);
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
    EXPECT_TRUE(On(win)) << "a panel the manager does not know is not touched";
    EXPECT_EQ(ui->levelTexts[0]->text, "Level 12");
}

TEST_F(ScreensTest, PanelsFadeLinearlyOverTheirDuration) {
    Frames(1);
    // One check of the panel's look after stepping `after` seconds of game time; a NaN alpha is not checked.
    struct Sample {
        double after;
        float alpha;
        bool on;
    };
    struct Case {
        const char* name;
        bool startOn;
        float startAlpha;
        std::function<void(UIManager&, CanvasGroup*)> call;
        std::vector<Sample> samples;
    };
    // Steps add up within a row: 0.5 and then 0.6 make 1.1 seconds, just past a fade of one
    // second. Halfway, a fade from 0.4 to 1 stands at 0.4 + 0.6 / 2 = 0.7, and one from 0.5 to 0
    // at 0.25. Enabling over a second starts from alpha 1 to show that the call itself sets it to
    // 0.
    const Case cases[] = {
        {"enable over no time",
         false,
         0.7f,
         [](UIManager& m, CanvasGroup* p) { m.EnablePanel(p, 0.0f); },
         // Opaque from the tween's first step on, whenever the kit runs it: no fade in between.
         {{0.0, NAN, true}, {0.05, 1.0f, true}}},
        {"enable over a second",
         false,
         1.0f,
         [](UIManager& m, CanvasGroup* p) { m.EnablePanel(p, 1.0f); },
         {{0.0, 0.0f, true}, {0.5, 0.5f, true}, {0.6, 1.0f, true}}},
        {"tutorial from its initial fade",
         false,
         1.0f,
         [](UIManager& m, CanvasGroup* p) { m.EnableOnboarding(p, 1.0f); },
         {{0.0, 0.4f, true}, {0.5, 0.7f, true}, {0.6, 1.0f, true}}},
        {"disable over a second",
         true,
         1.0f,
         [](UIManager& m, CanvasGroup* p) { m.DisablePanel(p, 1.0f); },
         {{0.0, 1.0f, true}, {0.5, 0.5f, true}, {0.6, 0.0f, false}}},
        {"disable from half",
         true,
         0.5f,
         [](UIManager& m, CanvasGroup* p) { m.DisablePanel(p, 1.0f); },
         {{0.5, 0.25f, true}, {0.6, 0.0f, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one panel, so its switch and alpha are set again each time. Each row's
        // last step goes past the end of its fade, so no fade runs on into the next.
        win->gameObject()->SetActive(c.startOn);
        win->SetAlpha(c.startAlpha);
        c.call(*ui, win);
        for (const Sample& s : c.samples) {
            SCOPED_TRACE(s.after);
            // A sample at 0 looks at the panel straight after the call, before time moves.
            if (s.after > 0.0) Seconds(s.after);
            if (!std::isnan(s.alpha)) {
                // Frames rarely end exactly on the sampled moment. A full fade over one second
                // changes alpha by 0.03 in 0.03 seconds, which is the slack given here.
                EXPECT_NEAR(win->alpha(), s.alpha, 0.03f);
            }
            EXPECT_EQ(On(win), s.on);
        }
    }
}

TEST_F(ScreensTest, TheInGamePanelVanishesAtOnceAndGoesOffHalfASecondLater) {
    Frames(1);
    ui->DisableInGamePanel();
    EXPECT_EQ(inGame->alpha(), 0.0f);
    EXPECT_TRUE(On(inGame)) << "the object stays on, invisible, while the fade runs";
    EXPECT_FALSE(OnboardingsOn());
    // The two steps stand on either side of the half second: still on at 0.45, off by 0.55.
    Seconds(0.45);
    EXPECT_TRUE(On(inGame));
    Seconds(0.1);
    EXPECT_FALSE(On(inGame));
}

TEST_F(ScreensTest, LosingShowsTheLosePanelAndDropsTheRestAtOnce) {
    Frames(1);
    ui->LoseLevel(0.5f);
    EXPECT_TRUE(On(lose));
    EXPECT_EQ(lose->alpha(), 0.0f);
    // Unlike DisableInGamePanel, losing switches the in-game panel off within the call, with no
    // wait.
    EXPECT_FALSE(On(inGame));
    EXPECT_FALSE(OnboardingsOn());
    Seconds(0.55);
    // The half-second fade has ended by 0.55, so alpha is compared exactly.
    EXPECT_EQ(lose->alpha(), 1.0f);
    EXPECT_FALSE(On(win));
}

}  // namespace
