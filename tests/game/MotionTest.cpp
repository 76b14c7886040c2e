// Reduced motion in the shipped game: the device's preference holds until the player flips the switch
// in the settings panel; reduced, the win panel is there at once and no confetti flies, while the rules'
// pauses take exactly as long as with full motion; collected coins go straight to the counter. With full
// motion the win panel fades in from the first frame it is drawn in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/MotionSettings.h"
#include "economy/FlyingReward.h"
#include "game/Harness.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/MotionPreference.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/LevelCompleteTransitionController.h"
#include "screens/UIManager.h"
#include "tests/support/EngineFixture.h"

namespace {
class MotionTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    }
    void TearDown() override {
        EngineTest::TearDown();
        MotionPreference::Install(nullptr);
    }
    // Wins level 1 by its solution; the frames from the last tap to the End state, and the win panel's
    // opacity and the confetti's state a frame after the win.
    struct Win {
        int framesToEnd = 0;
        float panelAlpha = 0;
        bool confetti = false;
    };
    Win WinLevelOne() {
        harness.Execute("level 1");
        Win win;
        // Level 1: three free bands of one colour.
        const Json start = harness.State();
        for (const Json& band : start["bands"]) {
            harness.Execute("wait 0.1");
            harness.Execute("tapband " + band["name"].get<std::string>());
        }
        const int tapped = Time::frameCount;
        while (harness.State()["gameState"] == "Play" && Time::frameCount - tapped < 600)
            harness.Execute("frames 1");
        win.framesToEnd = Time::frameCount - tapped;
        harness.Execute("frames 2");
        win.panelAlpha = UIManager::Instance->winPanel->alpha();
        win.confetti = LevelCompleteTransitionController::Instance->confettis->activeSelf();
        return win;
    }
    // The coins a collection made (each goes 2 seconds after it arrives), and those still in flight (an
    // arrived coin hides).
    static std::pair<int, int> Coins() {
        std::pair<int, int> coins{0, 0};
        for (GameObject* o : SceneManager::GetActiveScene()->GetRootGameObjects())
            for (FlyingReward* coin : o->GetComponentsInChildren<FlyingReward>()) {
                ++coins.first;
                if (coin->rewardImage && coin->rewardImage->enabled()) ++coins.second;
            }
        return coins;
    }
    // Wins level 1 and collects its coins on the win panel; the coins made, and those in flight a tenth
    // of a second later.
    std::pair<int, int> CollectLevelOne() {
        harness.Execute("level 1");
        harness.Execute("solve");
        harness.Execute("wait 2");
        harness.Execute("press CollectButton");
        harness.Execute("wait 0.1");
        return Coins();
    }
    Harness harness;
};

TEST_F(MotionTest, TheDevicePreferenceHoldsUntilThePlayerChooses) {
    EXPECT_FALSE(MotionSettings::Reduced());
    MotionPreference::Install([] { return true; });
    EXPECT_TRUE(MotionSettings::Reduced());

    harness.Execute("level 1");
    harness.Execute("press SettingsButton");
    harness.Execute("frames 1");
    harness.Execute("press MotionSwitch");
    EXPECT_FALSE(MotionSettings::Reduced()) << "the player's choice wins over the device's";
    EXPECT_EQ(PlayerPrefs::GetInt("reduced_motion", -1), 0);
    harness.Execute("press MotionSwitch");
    EXPECT_TRUE(MotionSettings::Reduced());
    MotionPreference::Install([] { return false; });
    EXPECT_TRUE(MotionSettings::Reduced());
}

TEST_F(MotionTest, ReducedMotionDropsDecorationButKeepsTheRulesPauses) {
    const Win full = WinLevelOne();
    EXPECT_LT(full.panelAlpha, 1.0f);
    EXPECT_TRUE(full.confetti);

    MotionSettings::SetReduced(true);
    const Win reduced = WinLevelOne();
    EXPECT_EQ(reduced.panelAlpha, 1.0f);
    EXPECT_FALSE(reduced.confetti);
    EXPECT_EQ(reduced.framesToEnd, full.framesToEnd);
}

// Every frame drawn from the one the win panel appears in shows it at least as opaque as the frame before,
// from nearly clear: the fade never starts with a flash of the whole panel.
TEST_F(MotionTest, TheWinPanelIsDrawnFadingInFromItsFirstFrame) {
    std::vector<float> drawn;
    Engine::SetRenderHook([&] {
        CanvasGroup* panel = UIManager::Instance ? UIManager::Instance->winPanel.TryGet() : nullptr;
        if (panel && panel->gameObject()->activeInHierarchy()) drawn.push_back(panel->alpha());
    });
    WinLevelOne();
    harness.Execute("wait 1");
    Engine::SetRenderHook(nullptr);
    ASSERT_FALSE(drawn.empty());
    EXPECT_LT(drawn.front(), 0.2f);
    EXPECT_EQ(drawn.back(), 1.0f);
    for (size_t i = 1; i < drawn.size(); ++i) EXPECT_GE(drawn[i], drawn[i - 1]) << "frame " << i;
}

TEST_F(MotionTest, ReducedMotionSendsCollectedCoinsStraightHome) {
    const auto [madeFull, flyingFull] = CollectLevelOne();
    EXPECT_GT(flyingFull, 0);
    MotionSettings::SetReduced(true);
    const auto [madeReduced, flyingReduced] = CollectLevelOne();
    EXPECT_EQ(madeReduced, madeFull);
    EXPECT_GT(madeReduced, 0);
    EXPECT_EQ(flyingReduced, 0);
}
}  // namespace
