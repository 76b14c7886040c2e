/*
 * Implements the settings store over a sorted map, logging each change before applying it when
 * recording is on.
 */
#include "platform/services/MemorySettingsStore.h"

std::optional<SettingsValue> MemorySettingsStore::Read(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> MemorySettingsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

void MemorySettingsStore::Write(const std::string& key, SettingsValue value) {
    // The log takes its copy first, because the next line moves the value away.
    if (recordWrites_) writes_.push_back({SettingsWrite::Kind::Set, key, value});
    values_.insert_or_assign(key, std::move(value));
}

void MemorySettingsStore::Erase(const std::string& key) {
    // Logged even when the key is missing, so the log shows requests, not effects.
    if (recordWrites_) writes_.push_back({SettingsWrite::Kind::Delete, key, std::nullopt});
    values_.erase(key);
}

void MemorySettingsStore::EraseAll() {
    if (recordWrites_) writes_.push_back({SettingsWrite::Kind::DeleteAll, "", std::nullopt});
    values_.clear();
}
