/*
 * Picks the folder for the user's files from the environment, creates it and builds file paths
 * inside it. Nothing is cached: every Path or File call reads the environment again and makes the
 * folder if it is missing, so a changed variable takes effect at the next call.
 */
#include "platform/backend/desktop/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/backend/desktop/SqliteSettingsStore.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
// An unset variable and an empty one look the same to callers, and both fall through to the next
// choice.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    // No HOME (a service or a stripped environment): ask the user database.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return "";
}

fs::path ChooseFolder() {
    // A relative path is accepted here, unlike the XDG one; Path makes it absolute against the
    // working directory.
    if (std::string dir = Env("PINBAND_DATA_DIR"); !dir.empty()) return dir;
    // The base-directory rules say a relative XDG path is invalid and must be ignored.
    if (fs::path xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) return xdg / "pinband";
    if (std::string home = HomeFolder(); !home.empty())
        return fs::path(home) / ".local" / "share" / "pinband";
    Debug::LogWarning("No home folder is known; keeping user data in the temporary folder");
    return fs::temp_directory_path() / "pinband";
}
}  // namespace

std::string DataFolder::Path() {
    std::error_code ec;
    fs::path folder = fs::absolute(ChooseFolder(), ec);
    if (ec) folder = ChooseFolder();
    std::error_code createError;
    fs::create_directories(folder, createError);
    // Asks whether the folder exists now, since create_directories also returns false when it was
    // already there. The path is returned even on failure.
    if (!fs::is_directory(folder, ec))
        Debug::LogError("Data folder '" + folder.string() + "' could not be created (" +
                        (createError ? createError.message() : std::string("a file is in the way")) + ")");
    return folder.string();
}

std::string DataFolder::File(const std::string& name) {
    return (fs::path(Path()) / name).string();
}

std::unique_ptr<SettingsStore> SettingsStores::OpenDefault() {
    return std::make_unique<SqliteSettingsStore>(DataFolder::File(kDefaultFileName));
}
