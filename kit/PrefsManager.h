// Typed settings under keys formed from a category and an optional sub-key, stored in the settings store.
//
// With a sub-key the key is "_" + subSet: the category does not enter it, so "_CurrentLevel" is one key
// whatever the category (an empty sub-key is the key "_"). Without a sub-key the key is the category's
// name ("Settings"). Reads of a missing key give the default.
#pragma once

#include <cstdint>
#include <string>

#include "kit/Categories.h"

namespace Vek {

class PrefsManager {
  public:
    PrefsManager() = delete;

    // The integer under "_" + subSet, or def.
    static int32_t GetInt(Categories settingName, const std::string& subSet, int32_t def);
    // The float under "_" + subSet, or 0.
    static float GetFloat(Categories settingName, const std::string& subSet);
    // The text under "_" + subSet, or def (the default comes before the sub-key).
    static std::string GetString(Categories settingName, const std::string& def, const std::string& subSet);
    // The integer under the category's name, or def.
    static int32_t GetInt(Categories settingName, int32_t def);

    // Stores an integer under "_" + subSet.
    static void SetInt(Categories settingName, const std::string& subSet, int32_t value);
    // Stores a float under "_" + subSet.
    static void SetFloat(Categories settingName, const std::string& subSet, float value);
    // Stores a text under "_" + subSet.
    static void SetString(Categories settingName, const std::string& subSet, const std::string& value);
    // Stores an integer under the category's name.
    static void SetInt(Categories settingName, int32_t value);

    // The key of a setting with a sub-key.
    static std::string Key(Categories settingName, const std::string& subSet);
    // The key of a setting without sub-key.
    static std::string Key(Categories settingName);
};

}  // namespace Vek
