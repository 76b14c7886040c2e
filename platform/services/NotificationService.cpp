/*
 * Holds the process-wide notification service and a recorder that stands in when none is
 * installed.
 */
#include "platform/services/NotificationService.h"

namespace {
std::unique_ptr<NotificationService>& Installed() {
    static std::unique_ptr<NotificationService> service;
    return service;
}
}  // namespace

std::unique_ptr<NotificationService> NotificationService::Install(
    std::unique_ptr<NotificationService> service) {
    std::unique_ptr<NotificationService> previous = std::move(Installed());
    Installed() = std::move(service);
    return previous;
}

NotificationService& NotificationService::Current() {
    if (!Installed()) Installed() = std::make_unique<RecordingNotifications>();
    return *Installed();
}

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) {
    for (NotificationChannel& known : channels)
        if (known.id == channel.id) {
            // A known id is overwritten in place, so registering a channel again updates it
            // without adding a duplicate or changing the order.
            known = channel;
            return;
        }
    channels.push_back(channel);
}

void RecordingNotifications::CancelAllNotifications() {
    ++cancelCalls;
    pending.clear();
}

int RecordingNotifications::SendNotification(const LocalNotification& notification,
                                             const std::string& channelId) {
    // Ids count up from 1 and are not reused after a cancel: send, cancel, send gives 1 and then
    // 2.
    pending.push_back({nextId_, channelId, notification});
    return nextId_++;
}
