/*
 * Checks how a daily reminder is timed, scheduled and cancelled, from the component down to the
 * systemd commands. The fixture swaps in a recording service, an in-memory settings store and a
 * manual clock; its tests send focus and quit events and read the pending list. The
 * SystemdNotifications tests do without the fixture: one captures the commands through a callback,
 * the other runs them in the user's session or is skipped.
 */
#include <gtest/gtest.h>

#include "device/NotificationSystem.h"
#include "kit/PersistedKeys.h"
#include "platform/backend/desktop/SystemdNotifications.h"
#include "platform/services/DevicePlatform.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/NotificationService.h"
#include "platform/services/SettingsStore.h"
#include "tests/support/EngineFixture.h"

namespace {
class NotificationSystemTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto recorder = std::make_unique<RecordingNotifications>();
        // service and clock are borrowed pointers, taken before ownership moves to Install.
        // TearDown installs null in their place, so they are good for one test only.
        service = recorder.get();
        NotificationService::Install(std::move(recorder));
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
        auto manual = std::make_unique<ManualClock>();
        clock = manual.get();
        DeviceClock::Install(std::move(manual));
    }
    void TearDown() override {
        EngineTest::TearDown();
        NotificationService::Install(nullptr);
        DeviceClock::Install(nullptr);
        RunningPlatform::current = DevicePlatform::Headless;
    }

    NotificationSystem* Make(int hours, int minutes, bool consent = true) {
        // Written before the component exists, so the consent is already stored when its first
        // frame runs.
        PlayerPrefs::SetInt(Vek::PersistedKeys::Toggle("Reminders"), consent ? 1 : 0);
        GameObject* root = EngineTest::Make("Notifications");
        root->SetActive(false);
        auto* n = root->AddComponent<NotificationSystem>();
        n->specificHours = hours;
        n->specificMinutes = minutes;
        n->titleAndroid = "Pinband";
        n->notificationAndroid = {"Your bands are waiting"};
        n->titleIOS = "Pinband iOS";
        n->subtitleIOS = "sub";
        n->notificationIOS = {"iOS text"};
        root->SetActive(true);
        Frames(1);
        return n;
    }

    RecordingNotifications* service = nullptr;
    ManualClock* clock = nullptr;
};

// A local date and time with its day of the week worked out.
CalendarTime At(int year, int month, int day, int hour, int minute, int second = 0) {
    return CalendarTime::FromUnixMilliseconds(
        CalendarTime{year, month, day, hour, minute, second}.ToUnixMilliseconds());
}
}  // namespace

TEST(NotificationNextOccurrence, IsTodayUnlessAlreadyPastThenTheNextCalendarDay) {
    struct Case {
        CalendarTime now;
        CalendarTime fire;
    };
    // The fire time carries no seconds, and only a moment after it counts as past: 18:30:00 still
    // gives today, 18:30:40 gives tomorrow. The rows for 31 December and 28 February check that
    // the day carries into the next month and year.
    const Case cases[] = {
        {At(2026, 6, 10, 17, 0), At(2026, 6, 10, 18, 30)},
        {At(2026, 12, 31, 19, 0), At(2027, 1, 1, 18, 30)},
        {At(2026, 2, 28, 23, 59, 59), At(2026, 3, 1, 18, 30)},
        {At(2026, 6, 10, 18, 30, 40), At(2026, 6, 11, 18, 30)},  // within the minute: already past
        {At(2026, 6, 10, 18, 30, 0), At(2026, 6, 10, 18, 30)},
        {At(2026, 6, 10, 0, 0, 0), At(2026, 6, 10, 18, 30)},
    };
    for (const Case& c : cases) EXPECT_EQ(NotificationSystem::NextOccurrence(c.now, 18, 30), c.fire);
}

TEST_F(NotificationSystemTest, LeavingSchedulesOneDailyReminderAndReturningCancelsIt) {
    clock->SetUtc(2026, 6, 10, 15, 0);
    clock->SetUtcOffsetSeconds(2 * 3600);  // 17:00 local
    NotificationSystem* n = Make(18, 30);
    ASSERT_EQ(service->channels.size(), 1u);
    EXPECT_EQ(service->channels[0].id, "channel_id");
    EXPECT_EQ(service->channels[0].name, "Default Channel");
    EXPECT_EQ(service->channels[0].description, "Generic notifications");
    EXPECT_EQ(service->channels[0].importance, 4);
    EXPECT_EQ(service->cancelCalls, 1) << "the first frame clears what an earlier run left";
    EXPECT_EQ(n->subtitle, "");
    EXPECT_EQ(n->notificationText, "Your bands are waiting");

    Engine::SendApplicationFocus(false);
    // n is read again below, so the component has to survive Quit.
    Engine::Quit();
    ASSERT_EQ(service->pending.size(), 1u) << "focus lost, then quit: one reminder";
    // A reference into the pending list, so it must not be used once focus returns and the list is
    // emptied.
    const auto& sent = service->pending[0];
    EXPECT_EQ(sent.channelId, "channel_id");
    EXPECT_EQ(sent.notification.title, "Pinband");
    EXPECT_EQ(sent.notification.text, "Your bands are waiting");
    EXPECT_EQ(sent.notification.largeIcon, "icon_0");
    EXPECT_EQ(sent.notification.fireTime, At(2026, 6, 10, 18, 30));
    EXPECT_EQ(sent.notification.repeatIntervalSeconds, 86400);
    EXPECT_EQ(n->androidNotificationId, sent.id);

    Engine::SendApplicationFocus(true);
    EXPECT_TRUE(service->pending.empty());
}

TEST_F(NotificationSystemTest, NothingIsScheduledWithoutConsentAndTheIPhoneUsesItsTexts) {
    Make(9, 0, false);
    Engine::SendApplicationFocus(false);
    EXPECT_TRUE(service->pending.empty());

    Engine::Reset();
    scene = SceneManager::CreateScene("Again");
    // Set before Make, because the component is expected to have picked its platform by the end of
    // its first frame. The first half left nothing pending, so the one entry counted below comes
    // from this second component.
    RunningPlatform::current = DevicePlatform::IPhone;
    NotificationSystem* n = Make(9, 0, true);
    EXPECT_EQ(n->platform, NotificationSystem::Platform::iOS);
    Engine::SendApplicationFocus(false);
    ASSERT_EQ(service->pending.size(), 1u);
    EXPECT_EQ(service->pending[0].notification.title, "Pinband iOS");
    EXPECT_EQ(service->pending[0].notification.text, "iOS text");
}

TEST(SystemdNotifications, SchedulesAUserTimerWithEveryTextAsOneArgument) {
    std::vector<std::vector<std::string>> ran;
    // The callback stands in for running a program: it keeps each argument list and returns 0 for
    // success.
    SystemdNotifications desktop("pinband-reminder", true, [&](const std::vector<std::string>& argv) {
        ran.push_back(argv);
        return 0;
    });
    LocalNotification n;
    n.title = "Come back; rm -rf ~ $(reboot) ${HOME}";
    n.text = "--help \"now\"";
    n.fireTime = At(2026, 6, 10, 18, 30);
    n.repeatIntervalSeconds = 86400;
    desktop.SendNotification(n, "channel_id");
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0], desktop.CancelCommand()) << "an earlier timer of the game is stopped first";
    EXPECT_EQ(ran[0], (std::vector<std::string>{"systemctl", "--user", "stop", "pinband-reminder.timer"}));
    // Each element is one argument, with no shell to read ; or ~. Only $ is altered, doubled
    // because systemd expands variables in a command line and takes $$ as a literal $. The first
    // -- ends the options of systemd-run and the second those of notify-send, so a text starting
    // with --help stays text. The calendar entry drops the date and keeps 18:30:00, which matches
    // every day.
    const std::vector<std::string> expected = {"systemd-run",
                                               "--user",
                                               "--unit=pinband-reminder",
                                               "--collect",
                                               "--description=Pinband reminder",
                                               "--on-calendar=*-*-* 18:30:00",
                                               "--timer-property=AccuracySec=1s",
                                               "--",
                                               "notify-send",
                                               "--app-name=Pinband",
                                               "--",
                                               "Come back; rm -rf ~ $$(reboot) $${HOME}",
                                               "--help \"now\""};
    EXPECT_EQ(ran[1], expected);
    desktop.CancelAllNotifications();
    EXPECT_EQ(ran.back(), desktop.CancelCommand());
    EXPECT_TRUE(desktop.pending.empty());

    std::vector<std::vector<std::string>> none;
    // With the scheduler flag false the callback must stay unused, yet the reminder is still kept
    // in pending.
    SystemdNotifications recordOnly("pinband-reminder", false, [&](const std::vector<std::string>& argv) {
        none.push_back(argv);
        return 0;
    });
    recordOnly.SendNotification(n, "channel_id");
    EXPECT_TRUE(none.empty()) << "without a scheduler nothing is run";
    EXPECT_EQ(recordOnly.pending.size(), 1u);
}

TEST(SystemdNotifications, TheRealSchedulerStartsAndStopsTheGamesTimer) {
    if (!SystemdNotifications::SessionHasScheduler())
        GTEST_SKIP()
            << "this session has no user scheduler (systemd-run --user with notify-send): not checked here";
    // The process id keeps this timer apart from the game's own and from that of another test run
    // at the same time.
    const std::string unit = "pinband-reminder-test-" + std::to_string(::getpid());
    SystemdNotifications desktop(unit);
    LocalNotification n;
    n.title = "Pinband test";
    n.text = "a reminder from the test";
    CalendarTime now = DeviceClock::Current().Now();
    // About an hour ahead, so the timer is not due while the test runs. The hour wraps at
    // midnight: at 23:15 it becomes 0, and NextOccurrence gives 00:15 on the next day.
    n.fireTime = NotificationSystem::NextOccurrence(now, (now.hour + 1) % 24, now.minute);
    n.repeatIntervalSeconds = 86400;
    const std::vector<std::string> isActive = {"systemctl", "--user", "is-active", "--quiet",
                                               unit + ".timer"};
    desktop.SendNotification(n, "channel_id");
    EXPECT_EQ(SystemdNotifications::RunProgram(isActive), 0);
    // Leaving twice (focus lost, then quit) replaces the timer under the same name.
    desktop.SendNotification(n, "channel_id");
    // The checks on the timer are EXPECT, not ASSERT, so a failed one does not skip the cancel
    // below, which takes the timer out of the user's session.
    EXPECT_EQ(SystemdNotifications::RunProgram(isActive), 0) << "the second reminder's timer did not start";
    desktop.CancelAllNotifications();
    EXPECT_NE(SystemdNotifications::RunProgram(isActive), 0);
}
