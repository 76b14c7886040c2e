// Reminders in the browser through the Notifications API. A page cannot schedule anything once it is
// closed, so each notification is a timer of the open (possibly background) page that shows it and
// re-arms itself for the repeat; cancelling clears the timer and closes what is shown. Permission is asked
// only from a player's action.
#pragma once

#include "platform/services/NotificationService.h"

class WebNotifications : public RecordingNotifications {
  public:
    void CancelAllNotifications() override;
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override;
    void RequestPermission() override;
};
