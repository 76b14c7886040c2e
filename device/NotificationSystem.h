// The daily reminder: whenever the player leaves (focus lost, or quit) one notification is scheduled for
// the next configured time of day, repeating daily; whenever the player returns, every notification of
// the game is cancelled. Nothing is scheduled unless the player has switched reminders on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/PersistentSingleton.h"
#include "platform/core/Clock.h"

class NotificationSystem : public Vek::PersistentSingleton<NotificationSystem> {
  public:
    enum class NotificationType : int32_t { EveryAmountOfTime = 0, SpecificDayTime = 1 };
    enum class Platform : int32_t { Android = 0, iOS = 1 };

    // Kept with the configuration; scheduling always follows the time of day.
    NotificationType notificationType = NotificationType::SpecificDayTime;
    int32_t hours = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;
    // Time of day the reminder fires (0..23, 0..59).
    int32_t specificHours = 18;
    int32_t specificMinutes = 0;
    std::string titleAndroid;
    std::vector<std::string> notificationAndroid;
    std::string titleIOS;
    std::string subtitleIOS;
    std::vector<std::string> notificationIOS;
    std::string iOSIdentifier;
    // Chosen for this run.
    std::string title;
    std::string subtitle;
    std::string notificationText;
    // Identifier of the last scheduled notification.
    int32_t androidNotificationId = 0;
    Platform platform = Platform::Android;
    // The reminders switch (a ToggleButton's id) whose stored state is the player's consent.
    std::string consentToggleId = "Reminders";

    static constexpr const char* ChannelId = "channel_id";

    // Detects the platform, picks the texts, registers the channel and cancels what is pending.
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    // Picks the title and one body text at random for this run.
    void TextSetup();
    // Registers the notification channel.
    void SetupAndroidChannel();
    // Schedules the reminder for the next configured time, replacing any pending one; only with consent.
    void ScheduledAndroidNotification();
    // The player has switched reminders on.
    bool HasConsent() const;

    // The first moment at or after now that reads hours:minutes:00 (today, else the next day).
    static CalendarTime NextOccurrence(const CalendarTime& now, int hours, int minutes);

    void Fields(FieldVisitor& v) override;
};
