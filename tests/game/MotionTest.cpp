// Reduced motion in the shipped game: the device's preference holds until the player flips the switch
// in the settings panel; reduced, the win panel is there at once and no confetti flies, while the rules'
// pauses take exactly as long as with full motion.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "device/MotionSettings.h"
#include "game/Harness.h"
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
}  // namespace
