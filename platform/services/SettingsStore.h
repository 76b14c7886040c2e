// The persistent key-value settings store: a flat map from text keys to one typed value each (32-bit
// integer, 32-bit float or UTF-8 text). Game code reaches it through the PlayerPrefs facade.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// One stored value; the alternative held is the value's type.
using SettingsValue = std::variant<int32_t, float, std::string>;

// A settings store. Reads of a missing key, or of a key stored with another type, give the default; a
// write with another type replaces both the value and its type.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    // The integer under key, or defaultValue.
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    // The float under key, or defaultValue.
    float GetFloat(const std::string& key, float defaultValue) const;
    // The float under key, or 0.0.
    float GetFloat(const std::string& key) const { return GetFloat(key, 0.0f); }
    // The text under key, or defaultValue.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // Stores an integer under key.
    void SetInt(const std::string& key, int32_t value) { Write(key, SettingsValue{value}); }
    // Stores a float under key.
    void SetFloat(const std::string& key, float value) { Write(key, SettingsValue{value}); }
    // Stores a text under key.
    void SetString(const std::string& key, const std::string& value) { Write(key, SettingsValue{value}); }
    // Whether key holds a value of any type.
    bool HasKey(const std::string& key) const { return Read(key).has_value(); }
    // Removes key; nothing happens when it is missing.
    void DeleteKey(const std::string& key) { Erase(key); }
    // Removes every key.
    void DeleteAll() { EraseAll(); }

    // The stored value of key with its type, or nothing.
    virtual std::optional<SettingsValue> Read(const std::string& key) const = 0;
    // Every key, sorted; for dumps and tests.
    virtual std::vector<std::string> Keys() const = 0;

  protected:
    virtual void Write(const std::string& key, SettingsValue value) = 0;
    virtual void Erase(const std::string& key) = 0;
    virtual void EraseAll() = 0;
};

// Static access to the installed settings store, the form game code uses.
class PlayerPrefs {
  public:
    // Replaces the store and returns the previous one (null when none was installed yet).
    static std::unique_ptr<SettingsStore> Install(std::unique_ptr<SettingsStore> store);
    // The installed store; an in-memory one is installed on first use when none is.
    static SettingsStore& Store();

    // See SettingsStore for each operation.
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(const std::string& key, float defaultValue) {
        return Store().GetFloat(key, defaultValue);
    }
    static float GetFloat(const std::string& key) { return Store().GetFloat(key); }
    static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(const std::string& key, int32_t value) { Store().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
};
