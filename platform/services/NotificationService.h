// The device's local notifications: channels, cancelling every notification of the game, and sending one
// that fires at a local date and time and then repeats. Game code reaches the installed service through
// NotificationService::Current(); tests install a RecordingNotifications and assert on what was sent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"

// A channel notifications are sent on.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    // 0 none, 2 low, 3 default, 4 high.
    int importance = 3;
};

// One notification to show.
struct LocalNotification {
    std::string title;
    std::string text;
    // Resource name of the large picture.
    std::string largeIcon;
    // First firing, local time (seconds and milliseconds included).
    CalendarTime fireTime;
    // Seconds between firings after the first; 0 fires once.
    int64_t repeatIntervalSeconds = 0;
};

class NotificationService {
  public:
    virtual ~NotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Removes every pending and shown notification of the game.
    virtual void CancelAllNotifications() = 0;
    // Schedules the notification on the channel; returns its identifier.
    virtual int SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
    // Asks the player for permission where the platform needs it; call from a player's action.
    virtual void RequestPermission() {}

    // Replaces the service and returns the previous one (null when none was installed yet).
    static std::unique_ptr<NotificationService> Install(std::unique_ptr<NotificationService> service);
    // The installed service; a recording one is installed on first use when none is.
    static NotificationService& Current();
};

// Keeps the channels and the pending notifications in memory: for tests, the headless game, and as the
// record of the services that also hand them to the system.
class RecordingNotifications : public NotificationService {
  public:
    struct Pending {
        int id = 0;
        std::string channelId;
        LocalNotification notification;
    };

    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAllNotifications() override;
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override;
    void RequestPermission() override { ++permissionRequests; }

    std::vector<NotificationChannel> channels;
    // Sent and not cancelled, oldest first.
    std::vector<Pending> pending;
    int cancelCalls = 0;
    int permissionRequests = 0;

  private:
    int nextId_ = 1;
};
