// The shipped settings panel: the gear button opens it, the reminders switch is off until the player turns
// it on, and only then does leaving the game schedule the daily reminder.
#include <gtest/gtest.h>

#include <sstream>

#include "device/NotificationSystem.h"
#include "game/Harness.h"
#include "kit/PersistedKeys.h"
#include "platform/services/NotificationService.h"
#include "platform/services/SettingsStore.h"
#include "tests/support/EngineFixture.h"

namespace {
// Plays the settings panel with short scripts and checks what the game then asks of a recording
// notification service. The service owns the recorder; the fixture keeps a plain pointer to it,
// for use until TearDown installs nothing in its place. Application focus is switched off and on
// between scripts to act out leaving the game and coming back.
class SettingsPanelTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto recorder = std::make_unique<RecordingNotifications>();
        notifications = recorder.get();
        NotificationService::Install(std::move(recorder));
    }
    void TearDown() override {
        EngineTest::TearDown();
        NotificationService::Install(nullptr);
    }
    int Run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        // Each script gets a new harness, yet the scene carries on: later scripts press buttons in
        // the level the first one started.
        const int code = Harness().Run(in, out);
        printed = out.str();
        return code;
    }
    // An object that is not found counts as hidden, just like an inactive one.
    bool Shown(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        return o && o->activeInHierarchy();
    }
    RecordingNotifications* notifications = nullptr;
    std::string printed;
};
}  // namespace

TEST_F(SettingsPanelTest, TheRemindersSwitchGivesConsentAndLeavingThenSchedules) {
    ASSERT_EQ(Run("store clear\nlevel 1\n"), 0) << printed;
    ASSERT_TRUE(NotificationSystem::Instance) << "the start scene brings the reminder";
    Engine::SendApplicationFocus(false);
    EXPECT_TRUE(notifications->pending.empty()) << "reminders are off until the player turns them on";
    Engine::SendApplicationFocus(true);

    EXPECT_FALSE(Shown("SettingsCard"));
    ASSERT_EQ(Run("press SettingsButton\nframes 1\n"), 0) << printed;
    EXPECT_TRUE(Shown("SettingsCard"));
    EXPECT_TRUE(Shown("Off"));
    ASSERT_EQ(Run("press RemindersSwitch\nframes 2\n"), 0) << printed;
    // The fallback is the opposite of the expected value, here and in the check for 0 below, so a
    // key that was never written fails.
    EXPECT_EQ(PlayerPrefs::GetInt(Vek::PersistedKeys::Toggle("Reminders"), 0), 1);
    EXPECT_EQ(notifications->permissionRequests, 1) << "permission is asked on the player's press";
    EXPECT_TRUE(Shown("On"));
    ASSERT_EQ(Run("press SettingsClose\nframes 1\n"), 0) << printed;
    EXPECT_FALSE(Shown("SettingsCard"));

    Engine::SendApplicationFocus(false);
    ASSERT_EQ(notifications->pending.size(), 1u);
    EXPECT_EQ(notifications->pending[0].notification.title, "Pinband");
    // Coming back must withdraw the reminder, so a player who is in the game is not reminded of
    // it.
    Engine::SendApplicationFocus(true);
    EXPECT_TRUE(notifications->pending.empty());

    ASSERT_EQ(Run("press SettingsButton\nframes 1\npress RemindersSwitch\nframes 1\n"), 0) << printed;
    EXPECT_EQ(PlayerPrefs::GetInt(Vek::PersistedKeys::Toggle("Reminders"), 1), 0);
    // Leaving once more shows that switching off takes the consent back, not just the stored
    // value.
    Engine::SendApplicationFocus(false);
    EXPECT_TRUE(notifications->pending.empty());
}
