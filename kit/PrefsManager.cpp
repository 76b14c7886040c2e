/*
 * Turns a category and optional sub-key into one string key and passes the read or write on to
 * PlayerPrefs. Every getter and setter builds its key through Key, so a value is found again only
 * through the same form, with or without sub-key, that stored it.
 */
#include "kit/PrefsManager.h"

#include "platform/services/SettingsStore.h"

namespace Vek {

// Two categories with the same sub-key share one entry, so sub-keys must be unique across
// categories.
std::string PrefsManager::Key(Categories /*settingName*/, const std::string& subSet) {
    return "_" + subSet;
}

std::string PrefsManager::Key(Categories settingName) {
    return CategoryName(settingName);
}

int32_t PrefsManager::GetInt(Categories settingName, const std::string& subSet, int32_t def) {
    return PlayerPrefs::GetInt(Key(settingName, subSet), def);
}

float PrefsManager::GetFloat(Categories settingName, const std::string& subSet) {
    return PlayerPrefs::GetFloat(Key(settingName, subSet));
}

std::string PrefsManager::GetString(Categories settingName, const std::string& def,
                                    const std::string& subSet) {
    // Both arguments are strings, so swapping them still compiles: with "NONE" passed as the
    // sub-key, the lookup goes to "_NONE".
    return PlayerPrefs::GetString(Key(settingName, subSet), def);
}

int32_t PrefsManager::GetInt(Categories settingName, int32_t def) {
    return PlayerPrefs::GetInt(Key(settingName), def);
}

void PrefsManager::SetInt(Categories settingName, const std::string& subSet, int32_t value) {
    PlayerPrefs::SetInt(Key(settingName, subSet), value);
}

void PrefsManager::SetFloat(Categories settingName, const std::string& subSet, float value) {
    PlayerPrefs::SetFloat(Key(settingName, subSet), value);
}

void PrefsManager::SetString(Categories settingName, const std::string& subSet, const std::string& value) {
    PlayerPrefs::SetString(Key(settingName, subSet), value);
}

void PrefsManager::SetInt(Categories settingName, int32_t value) {
    PlayerPrefs::SetInt(Key(settingName), value);
}

}  // namespace Vek
