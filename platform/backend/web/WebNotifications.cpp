/*
 * Passes each call to RecordingNotifications first and then to the page, where
 * window.pinbandReminder holds one reminder and its timer. Arming a reminder clears the timer of
 * the one before it, so a later SendNotification takes the place of an earlier one.
 */
#include "platform/backend/web/WebNotifications.h"

#include <emscripten.h>

namespace {
// clang-format off
// window.pinbandReminder describes the armed reminder (due time, texts) for the page and its tests.
EM_JS(void, pinband_reminder_arm, (double delayMs, double repeatMs, const char* title, const char* body,
                                   const char* icon), {
    if (typeof window === "undefined") return;
    var reminder = window.pinbandReminder;
    if (reminder && reminder.timer) clearTimeout(reminder.timer);
    reminder = window.pinbandReminder = {
        title: UTF8ToString(title), body: UTF8ToString(body), icon: UTF8ToString(icon),
        due: Date.now() + delayMs, repeat: repeatMs, timer: 0, shown: null,
        fire: function() {
            // Permission is looked up when the reminder is due, not when it is armed, so a grant
            // given in between counts. Without it nothing is shown, but the repeat goes on.
            if (typeof Notification !== "undefined" && Notification.permission === "granted") {
                try { reminder.shown = new Notification(reminder.title, {body: reminder.body, icon: reminder.icon}); }
                catch (e) {}
            }
            reminder.timer = 0;
            if (reminder.repeat > 0) {
                // The next time still ahead (a sleeping page may wake long after); whole days keep the
                // wall-clock time across a daylight-saving change.
                var day = 24 * 60 * 60 * 1000;
                var next = new Date(reminder.due);
                // Steps at least once. A daily reminder due Monday 9:00 on a page that wakes
                // Wednesday 10:00 passes Tuesday and Wednesday and lands on Thursday 9:00.
                do {
                    if (reminder.repeat % day === 0) next.setDate(next.getDate() + reminder.repeat / day);
                    else next = new Date(next.getTime() + reminder.repeat);
                } while (next.getTime() <= Date.now());
                reminder.due = next.getTime();
                reminder.timer = setTimeout(reminder.fire, reminder.due - Date.now());
            }
        }
    };
    reminder.timer = setTimeout(reminder.fire, Math.max(0, delayMs));
});

EM_JS(void, pinband_reminder_cancel, (), {
    if (typeof window === "undefined" || !window.pinbandReminder) return;
    var reminder = window.pinbandReminder;
    if (reminder.timer) clearTimeout(reminder.timer);
    if (reminder.shown) { try { reminder.shown.close(); } catch (e) {} }
    window.pinbandReminder = null;
});

// Once the player has granted or denied permission the state is no longer "default", and nothing
// is asked again.
EM_JS(void, pinband_reminder_permission, (), {
    if (typeof Notification === "undefined" || Notification.permission !== "default") return;
    try { Notification.requestPermission(); } catch (e) {}
});
// clang-format on
}  // namespace

void WebNotifications::CancelAllNotifications() {
    RecordingNotifications::CancelAllNotifications();
    pinband_reminder_cancel();
}

int WebNotifications::SendNotification(const LocalNotification& notification, const std::string& channelId) {
    const int id = RecordingNotifications::SendNotification(notification, channelId);
    const Clock& clock = DeviceClock::Current();
    const int64_t now = clock.UnixMilliseconds();
    // fireTime is local wall-clock time, so it becomes an instant before now is subtracted. A time
    // already past gives a negative delay, which the page's timer raises to 0.
    const int64_t due = clock.InstantOfLocal(notification.fireTime);
    const std::string icon = notification.largeIcon.empty() ? "" : notification.largeIcon + ".png";
    pinband_reminder_arm(static_cast<double>(due - now),
                         static_cast<double>(notification.repeatIntervalSeconds) * 1000.0,
                         notification.title.c_str(), notification.text.c_str(), icon.c_str());
    return id;
}

void WebNotifications::RequestPermission() {
    RecordingNotifications::RequestPermission();
    pinband_reminder_permission();
}
