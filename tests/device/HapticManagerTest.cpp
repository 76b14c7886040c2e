/*
 * Tests HapticManager against a recorder in place of the haptics service and an in-memory settings
 * store. The fixture installs both, and its Make builds a manager with its switch and runs one
 * frame, after which the tests read the setting, the icon and the stored value. The on/off state
 * is a static field that outlives a manager, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "device/HapticManager.h"
#include "platform/services/DevicePlatform.h"
#include "platform/services/HapticsService.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "tests/support/EngineFixture.h"

namespace {

using Kind = RecordingHaptics::Kind;

class HapticManagerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto recorder = std::make_unique<RecordingHaptics>();
        // Taken before the move below, which leaves recorder null; the tests read the played list
        // through this pointer.
        haptics = recorder.get();
        HapticsService::Install(std::move(recorder));
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
        HapticManager::haptic = false;
    }
    void TearDown() override {
        EngineTest::TearDown();
        RunningPlatform::current = DevicePlatform::Headless;
        HapticManager::haptic = false;
    }

    // A manager with its switch button, two pictures, run to its first frame.
    HapticManager* Make(bool allowOnAndroid) {
        // The qualifier is needed because this Make hides the base class's. The root stays
        // inactive until the fields are filled, so the manager first becomes active with its
        // button and sprites in place.
        GameObject* root = EngineTest::Make("Haptics");
        root->SetActive(false);
        GameObject* switchObject = GameObject::Create("HapticSwitch", root->transform());
        switchButton = switchObject->AddComponent<Button>();
        icon = switchObject->AddComponent<Image>();
        HapticManager* manager = root->AddComponent<HapticManager>();
        manager->allowOnAndroid = allowOnAndroid;
        manager->button = switchButton;
        on.name = "On";
        off.name = "Off";
        // Index 0 is the picture for on and index 1 the one for off. hapticIcon is not set here,
        // as the first test checks that the manager finds it.
        manager->hapticSprites = {&on, &off};
        root->SetActive(true);
        Frames(1);
        return manager;
    }

    RecordingHaptics* haptics = nullptr;
    Button* switchButton = nullptr;
    Image* icon = nullptr;
    Sprite on, off;
};

TEST_F(HapticManagerTest, FirstFrameReadsTheSettingWithThePlatformDefault) {
    struct Case {
        const char* name;
        DevicePlatform platform;
        bool allowOnAndroid;
        int stored;  // -1: nothing stored
        bool haptic;
        bool switchShown;
    };
    // A stored value wins over the platform default, which is on for iPhone and off for Android.
    // allowOnAndroid only brings the switch into view: "Android allowed" still starts off.
    const Case cases[] = {
        {"fresh iPhone", DevicePlatform::IPhone, false, -1, true, true},
        {"iPhone stored off", DevicePlatform::IPhone, false, 0, false, true},
        {"fresh Android", DevicePlatform::Android, false, -1, false, false},
        {"Android allowed", DevicePlatform::Android, true, -1, false, true},
        {"Android stored on", DevicePlatform::Android, true, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        scene = SceneManager::CreateScene("Test");
        PlayerPrefs::DeleteAll();
        if (c.stored >= 0) PlayerPrefs::SetInt("haptic", c.stored);
        RunningPlatform::current = c.platform;
        // Starts from the opposite of the expected value, so the check passes only if the manager
        // writes the field: a fresh iPhone expects true and starts at false.
        HapticManager::haptic = !c.haptic;

        HapticManager* manager = Make(c.allowOnAndroid);
        EXPECT_EQ(HapticManager::haptic, c.haptic);
        EXPECT_EQ(switchButton->gameObject()->activeSelf(), c.switchShown);
        EXPECT_EQ(manager->hapticIcon.Raw(), icon);
        EXPECT_EQ(icon->sprite.Raw(), c.haptic ? &on : &off);
    }
}

TEST_F(HapticManagerTest, SwitchTurnsHapticsOverAndStoresTheChoiceAtOnce) {
    RunningPlatform::current = DevicePlatform::IPhone;
    Make(false);
    ASSERT_TRUE(HapticManager::haptic);

    ASSERT_TRUE(switchButton->Click());
    EXPECT_FALSE(HapticManager::haptic);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("haptic", -1), 0);
    EXPECT_EQ(icon->sprite.Raw(), &off);

    ASSERT_TRUE(switchButton->Click());
    EXPECT_TRUE(HapticManager::haptic);
    EXPECT_EQ(PlayerPrefs::GetInt("haptic", -1), 1);
    EXPECT_EQ(icon->sprite.Raw(), &on);
}

// Each call is made once with haptics off and once on, and the list is cleared only before the
// first, so a size of 1 covers both. StopAll is held back too while off, and Single's 1.2 has to
// arrive unclamped.
TEST_F(HapticManagerTest, EachOperationPlaysItsPatternOnlyWhileSwitchedOn) {
    struct Case {
        const char* name;
        std::function<void()> call;
        RecordingHaptics::Played expected;
    };
    auto pulse = [](Kind kind, float amplitude, float duration = 0) {
        RecordingHaptics::Played p;
        p.kind = kind;
        p.amplitude = amplitude;
        p.duration = duration;
        return p;
    };
    auto preset = [](HapticPreset which) {
        RecordingHaptics::Played p;
        p.kind = Kind::Preset;
        p.preset = which;
        return p;
    };
    const Case cases[] = {
        {"Soft", [] { HapticManager::Soft(); }, pulse(Kind::Emphasis, 0.15f)},
        {"Single", [] { HapticManager::Single(1.2f); }, pulse(Kind::Emphasis, 1.2f)},
        {"Continuous", [] { HapticManager::Continuous(0.5f, 2.0f); }, pulse(Kind::Constant, 0.5f, 2.0f)},
        {"Success", [] { HapticManager::Success(); }, preset(HapticPreset::Success)},
        {"Failure", [] { HapticManager::Failure(); }, preset(HapticPreset::Failure)},
        {"Heavy", [] { HapticManager::Heavy(); }, preset(HapticPreset::HeavyImpact)},
        {"StopAll", [] { HapticManager::StopAll(); }, pulse(Kind::Stop, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        haptics->played.clear();
        HapticManager::haptic = false;
        c.call();
        EXPECT_TRUE(haptics->played.empty());
        HapticManager::haptic = true;
        c.call();
        ASSERT_EQ(haptics->played.size(), 1u);
        EXPECT_EQ(haptics->played[0], c.expected);
    }
}

}  // namespace
