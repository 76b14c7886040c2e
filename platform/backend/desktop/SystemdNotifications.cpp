/*
 * Hands reminders to the user's systemd instance as a timer that runs notify-send, so that they
 * can fire after the game has exited. SendNotification records the reminder in the base class,
 * stops the previous timer, builds a systemd-run command and passes it to the runner. One unit
 * name serves the whole object, so a new reminder replaces the earlier timer. Without a scheduler
 * only the base class's record is kept.
 */
#include "platform/backend/desktop/SystemdNotifications.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/content/Resources.h"
#include "platform/core/Log.h"

extern char** environ;

namespace {
std::string TwoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string all = path;
    size_t from = 0;
    while (from <= all.size()) {
        size_t to = all.find(':', from);
        // The last entry has no colon after it; its end becomes the string's size, and the next
        // start lies past it, which ends the loop.
        if (to == std::string::npos) to = all.size();
        const std::string candidate = all.substr(from, to - from) + "/" + program;
        if (!candidate.empty() && access(candidate.c_str(), X_OK) == 0) return true;
        from = to + 1;
    }
    return false;
}

// The service manager expands ${NAME} in a command's arguments; a doubled dollar stays one dollar.
std::string Literal(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

// The systemd calendar expression of the first firing, or of every day at that time for a daily repeat.
std::string CalendarExpression(const LocalNotification& n) {
    const CalendarTime& t = n.fireTime;
    const std::string clock = TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
    // A daily repeat drops the date: 9:05:00 becomes "*-*-* 09:05:00", which matches each day.
    if (n.repeatIntervalSeconds == 24 * 60 * 60) return "*-*-* " + clock;
    return std::to_string(t.year) + "-" + TwoDigits(t.month) + "-" + TwoDigits(t.day) + " " + clock;
}
}  // namespace

SystemdNotifications::SystemdNotifications(std::string unitName, bool available, Runner run)
    : unit_(std::move(unitName)), available_(available), run_(std::move(run)) {
    if (!available_)
        Debug::Log(
            "Notifications: this desktop session has no user scheduler (systemd-run --user); reminders "
            "are kept by the game only.");
}

bool SystemdNotifications::SessionHasScheduler() {
    // Scheduling, cancelling and showing a reminder each need a different one of these programs.
    if (!OnPath("systemd-run") || !OnPath("systemctl") || !OnPath("notify-send")) return false;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    // Installed programs do not prove that a user manager is running; its private socket in the
    // runtime folder is the sign looked for here.
    return runtime && std::filesystem::exists(std::string(runtime) + "/systemd/private", ignored);
}

// Runs the program with its output discarded and blocks until it ends. Returns the exit status, or
// -1 when it could not be started or waited for, or was ended by a signal.
int SystemdNotifications::RunProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    // These pointers borrow from argv, which must stay unchanged until the spawn call returns; the
    // list itself has to end in a null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> SystemdNotifications::ScheduleCommand(const LocalNotification& n,
                                                               const std::string& iconPath) const {
    // Collecting the unit unloads it even after a failure, which frees the name for the next
    // reminder. The accuracy is set because systemd may otherwise delay a timer by up to a minute.
    std::vector<std::string> command = {"systemd-run",
                                        "--user",
                                        "--unit=" + unit_,
                                        "--collect",
                                        "--description=Pinband reminder",
                                        "--on-calendar=" + CalendarExpression(n),
                                        "--timer-property=AccuracySec=1s"};
    // Other intervals count from the last activation: 3600 adds "--on-unit-active=3600s" to the
    // calendar time of the first firing. A daily repeat is already covered by its calendar
    // expression.
    if (n.repeatIntervalSeconds > 0 && n.repeatIntervalSeconds != 24 * 60 * 60)
        command.push_back("--on-unit-active=" + std::to_string(n.repeatIntervalSeconds) + "s");
    command.insert(command.end(), {"--", "notify-send", "--app-name=Pinband"});
    if (!iconPath.empty()) command.push_back("--icon=" + Literal(iconPath));
    // This second "--" ends notify-send's own options, so a title that starts with a dash is still
    // taken as text.
    command.insert(command.end(), {"--", Literal(n.title), Literal(n.text)});
    return command;
}

std::vector<std::string> SystemdNotifications::CancelCommand() const {
    return {"systemctl", "--user", "stop", unit_ + ".timer"};
}

void SystemdNotifications::StopTimer() {
    // Stopping a timer that does not exist fails harmlessly.
    if (available_) run_(CancelCommand());
}

void SystemdNotifications::CancelAllNotifications() {
    RecordingNotifications::CancelAllNotifications();
    StopTimer();
}

int SystemdNotifications::SendNotification(const LocalNotification& notification,
                                           const std::string& channelId) {
    const int id = RecordingNotifications::SendNotification(notification, channelId);
    if (!available_) return id;
    // The unit name is the game's one: an earlier timer would make the new one fail to start.
    StopTimer();
    std::string icon;
    if (!notification.largeIcon.empty()) {
        const std::string file = Resources::FilePath(notification.largeIcon);
        std::error_code ignored;
        // "coin.json" becomes "coin.png"; a name without that ending just gets ".png" appended.
        std::string picture = file.substr(0, file.size() - (file.ends_with(".json") ? 5 : 0)) + ".png";
        // The path is made absolute because the command is started by the service manager, not
        // from the game's working directory. With no such picture, the icon's name is passed on as
        // it stands.
        icon = std::filesystem::exists(picture, ignored) ? std::filesystem::absolute(picture).string()
                                                         : notification.largeIcon;
    }
    const int status = run_(ScheduleCommand(notification, icon));
    // A failed start is only logged; the caller still gets the id of the recorded reminder.
    if (status != 0)
        Debug::LogWarning("Notifications: systemd-run could not start the reminder timer (status " +
                          std::to_string(status) + ").");
    return id;
}
