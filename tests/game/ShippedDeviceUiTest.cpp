// The shipped Game scene's status bar and hidden cheat panel, reached the way a player reaches them.
#include <gtest/gtest.h>

#include <sstream>

#include "economy/CurrencyManager.h"
#include "game/Harness.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeDevice.h"

namespace {
// Plays short harness scripts in the Game scene while a fake device supplies battery and clock
// readings, then checks the live scene objects directly. Each script runs to its end before the
// test looks, and later scripts carry on in the scene that earlier ones left.
class ShippedDeviceUiTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        device = std::make_unique<FakeDevice>();
        device->battery->level = 0.42f;
        device->clock->SetUtc(2026, 3, 4, 21, 7);
    }
    // The engine is torn down first, so the fake device outlives whatever still reads it during
    // that teardown.
    void TearDown() override {
        EngineTest::TearDown();
        device.reset();
    }
    // Every call makes a new Harness, so anything that must last between calls lives in the
    // engine, not in the harness. A nonzero result fails the test and prints the script's output.
    void Run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        EXPECT_EQ(Harness().Run(in, out), 0) << out.str();
    }
    std::unique_ptr<FakeDevice> device;
};
}  // namespace

TEST_F(ShippedDeviceUiTest, TheStatusBarShowsBatteryAndClockAndHidesAMissingBattery) {
    Run("store clear\nlevel 2\nframes 2\n");
    GameObject* gauge = GameObject::Find("Battery");
    ASSERT_NE(gauge, nullptr);
    EXPECT_FLOAT_EQ(GameObject::Find("BatteryFill")->GetComponent<Image>()->fillAmount(), 0.42f);
    EXPECT_EQ(GameObject::Find("Clock")->GetComponent<Text>()->text, "21:07");
    // The same fake is changed in place, so one more frame must pick up the missing reading
    // without reloading the level.
    device->battery->level.reset();
    Run("frames 1\n");
    EXPECT_EQ(GameObject::Find("Battery"), nullptr) << "no battery reported: the gauge is hidden";
}

TEST_F(ShippedDeviceUiTest, TheCornersInOrderOpenTheCheatPanelWhichGivesCoins) {
    Run("store clear\nlevel 2\nframes 2\n");
    ASSERT_TRUE(CurrencyManager::Instance);
    const float before = CurrencyManager::Instance->Currency();
    // The corners go clockwise from the upper left, with a wait between presses.
    Run("press CheatCornerUpLeft\nwait 1\npress CheatCornerUpRight\nwait 1\npress CheatCornerBottomRight\n"
        "wait 1\npress CheatCornerBottomLeft\nframes 1\n");
    ASSERT_NE(GameObject::Find("CheatPanel"), nullptr);
    Run("press GoldButton\nframes 1\npress CheatClose\nframes 1\n");
    // Comparing the difference keeps the check independent of the starting balance.
    EXPECT_FLOAT_EQ(CurrencyManager::Instance->Currency() - before, 1000.0f);
    EXPECT_EQ(GameObject::Find("CheatPanel"), nullptr);
}

TEST_F(ShippedDeviceUiTest, TheGameSceneIsDressedWithItsPreset) {
    Run("store clear\nlevel 2\nframes 2\n");
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_GT(RenderSettings::fogDensity, 0.0f);
    ASSERT_TRUE(Camera::main());
    EXPECT_EQ(Camera::main()->backgroundColor, RenderSettings::fogColor)
        << "the backdrop is the fog's colour";
    // The suffix marks an object instantiated at run time from a prefab.
    GameObject* mist = GameObject::Find("VerticalFog(Clone)");
    ASSERT_NE(mist, nullptr);
    EXPECT_FLOAT_EQ(mist->transform()->position().x, 100.0f);
    EXPECT_GT(mist->GetComponent<MeshRenderer>()->sharedMaterial->GetFloat("_IntersectionThresholdMax"),
              0.0f);
}
