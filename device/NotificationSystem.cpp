/*
 * Schedules a daily reminder when the player leaves the game and cancels it when they return.
 * Start picks the texts, registers the channel and clears what is pending; after that, focus loss
 * and quitting both lead to ScheduledAndroidNotification, which sends the chosen texts at the time
 * NextOccurrence finds. Start must come first, since it sets title and notificationText and
 * registers the channel the reminder is sent on. The platform value only selects the texts; the
 * scheduling path is the same for both.
 */
#include "device/NotificationSystem.h"

#include "kit/PersistedKeys.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/DevicePlatform.h"
#include "platform/services/NotificationService.h"
#include "platform/services/SettingsStore.h"

REGISTER_COMPONENT(NotificationSystem);

void NotificationSystem::Start() {
    platform = RunningPlatform::IsIPhone() ? Platform::iOS : Platform::Android;
    TextSetup();
    SetupAndroidChannel();
    NotificationService::Current().CancelAllNotifications();
}

void NotificationSystem::TextSetup() {
    const std::vector<std::string>* candidates = nullptr;
    if (platform == Platform::iOS) {
        title = titleIOS;
        subtitle = subtitleIOS;
        candidates = &notificationIOS;
    } else {
        title = titleAndroid;
        subtitle = "";
        candidates = &notificationAndroid;
    }
    // Drawn once per Start, so reminders scheduled in the same run share one text. The index
    // relies on the integer Range leaving out its upper end, since size() itself is past the last
    // text.
    notificationText =
        candidates->empty()
            ? ""
            : (*candidates)[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates->size())))];
}

void NotificationSystem::SetupAndroidChannel() {
    NotificationService::Current().RegisterChannel(
        {ChannelId, "Default Channel", "Generic notifications", 4});
}

bool NotificationSystem::HasConsent() const {
    // A toggle that was never stored reads as 0, so there is no consent until exactly 1 is saved.
    return PlayerPrefs::GetInt(Vek::PersistedKeys::Toggle(consentToggleId), 0) == 1;
}

CalendarTime NotificationSystem::NextOccurrence(const CalendarTime& now, int hours, int minutes) {
    CalendarTime fire = now;
    fire.hour = hours;
    fire.minute = minutes;
    fire.second = 0;
    fire.millisecond = 0;
    // A time already past, even within the same minute, is tomorrow's.
    int64_t at = fire.ToUnixMilliseconds();
    // At 18:30:20 with a target of 18:30, fire is 20 seconds in the past and moves on by
    // 86,400,000 ms. At exactly 18:30:00.000 it is not less than now and stays today.
    if (at < now.ToUnixMilliseconds()) at += 24 * 60 * 60 * 1000;
    return CalendarTime::FromUnixMilliseconds(at);
}

void NotificationSystem::ScheduledAndroidNotification() {
    NotificationService& service = NotificationService::Current();
    // One pending reminder at most: leaving twice (focus lost, then quit) replaces the first.
    service.CancelAllNotifications();
    // Tested after the cancel, so withdrawn consent also removes a reminder scheduled earlier.
    if (!HasConsent()) return;
    LocalNotification notification;
    notification.title = title;
    notification.text = notificationText;
    notification.largeIcon = "icon_0";
    notification.fireTime = NextOccurrence(DeviceClock::Current().Now(), specificHours, specificMinutes);
    notification.repeatIntervalSeconds = 24 * 60 * 60;
    androidNotificationId = service.SendNotification(notification, ChannelId);
}

void NotificationSystem::OnApplicationFocus(bool hasFocus) {
    if (hasFocus)
        NotificationService::Current().CancelAllNotifications();
    else
        ScheduledAndroidNotification();
}

void NotificationSystem::OnApplicationQuit() {
    ScheduledAndroidNotification();
}

void NotificationSystem::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("notificationType", notificationType);
    v("hours", hours);
    v("minutes", minutes);
    v("seconds", seconds);
    v("specificHours", specificHours);
    v("specificMinutes", specificMinutes);
    v("titleAndroid", titleAndroid);
    v("notificationAndroid", notificationAndroid);
    v("titleIOS", titleIOS);
    v("subtitleIOS", subtitleIOS);
    v("notificationIOS", notificationIOS);
    v("iOSIdentifier", iOSIdentifier);
    v("title", title);
    v("subtitle", subtitle);
    v("notificationText", notificationText);
    v("androidNotificationId", androidNotificationId);
    v("platform", platform);
    v("consentToggleId", consentToggleId);
    // Checked only while reading, so writing the fields reports none of these errors. When both
    // text lists are empty, a single error is reported, for the Android list.
    if (v.IsReading()) {
        if (specificHours < 0 || specificHours > 23)
            v.Error(v.path() + "/specificHours",
                    "must be an hour from 0 to 23, got " + std::to_string(specificHours));
        if (specificMinutes < 0 || specificMinutes > 59)
            v.Error(v.path() + "/specificMinutes",
                    "must be a minute from 0 to 59, got " + std::to_string(specificMinutes));
        if (notificationAndroid.empty() || notificationIOS.empty())
            v.Error(v.path() + (notificationAndroid.empty() ? "/notificationAndroid" : "/notificationIOS"),
                    "needs at least one text");
    }
}
