/*
 * Adds typed reads on top of a store's untyped Read, and holds the process-wide store behind
 * PlayerPrefs, creating an in-memory one if the slot is empty.
 */
#include "platform/services/SettingsStore.h"

#include "platform/services/MemorySettingsStore.h"

namespace {
template <typename T>
T ReadAs(const SettingsStore& store, const std::string& key, const T& defaultValue) {
    std::optional<SettingsValue> value = store.Read(key);
    if (!value) return defaultValue;
    // Types must match exactly, with no conversion: an integer 5 read through GetFloat gives the
    // default, not 5.0.
    if (const T* typed = std::get_if<T>(&*value)) return *typed;
    return defaultValue;
}

std::unique_ptr<SettingsStore>& Installed() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}
}  // namespace

int32_t SettingsStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return ReadAs(*this, key, defaultValue);
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    return ReadAs(*this, key, defaultValue);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return ReadAs(*this, key, defaultValue);
}

std::unique_ptr<SettingsStore> PlayerPrefs::Install(std::unique_ptr<SettingsStore> store) {
    // Ownership of the old store passes to the caller; dropping the result destroys it and leaves
    // references from Store() dangling.
    std::unique_ptr<SettingsStore> previous = std::move(Installed());
    Installed() = std::move(store);
    return previous;
}

SettingsStore& PlayerPrefs::Store() {
    if (!Installed()) Installed() = std::make_unique<MemorySettingsStore>();
    return *Installed();
}
