// The user's data folder, where the settings file and other per-user files live.
#pragma once

#include <memory>
#include <string>

#include "platform/services/SettingsStore.h"

// Finds (and creates) the per-user data folder: PINBAND_DATA_DIR when set, else $XDG_DATA_HOME/pinband,
// else $HOME/.local/share/pinband.
class DataFolder {
  public:
    // The folder, created with its parents when missing; a failure to create it is logged.
    static std::string Path();
    // A file of that name inside the folder.
    static std::string File(const std::string& name);
};

// Makes the settings store the program starts with.
namespace SettingsStores {
// Name of the settings file inside the data folder.
inline constexpr const char* kDefaultFileName = "settings.db";
// The SQLite store on the data folder's settings file (in memory if that cannot be opened).
std::unique_ptr<SettingsStore> OpenDefault();
}  // namespace SettingsStores
