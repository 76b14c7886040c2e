// Desktop notifications that still fire after the game has quit: each is a user timer of the desktop
// session's own scheduler (`systemd-run --user`) that runs `notify-send`. The game owns one unit name, so
// cancelling stops exactly its own timer. Every text goes to the programs as its own argument, never
// through a shell. Where the session has no user scheduler, one line says so and only the record is kept.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/NotificationService.h"

class SystemdNotifications : public RecordingNotifications {
  public:
    // Runs a program with its arguments and returns its exit status (-1 when it could not be started).
    using Runner = std::function<int(const std::vector<std::string>& argv)>;

    // unitName names the timer and its service; available says whether to hand anything to the scheduler.
    explicit SystemdNotifications(std::string unitName = "pinband-reminder",
                                  bool available = SessionHasScheduler(), Runner run = RunProgram);

    // A user service manager is reachable and both programs are installed.
    static bool SessionHasScheduler();
    // Starts argv[0] (found on PATH) with the arguments, output discarded, and waits for it.
    static int RunProgram(const std::vector<std::string>& argv);

    // The command that starts the timer for a notification whose picture is at iconPath.
    std::vector<std::string> ScheduleCommand(const LocalNotification& notification,
                                             const std::string& iconPath) const;
    // The command that stops the timer.
    std::vector<std::string> CancelCommand() const;

    void CancelAllNotifications() override;
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override;

  private:
    void StopTimer();

    std::string unit_;
    bool available_;
    Runner run_;
};
