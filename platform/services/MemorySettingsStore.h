// A settings store kept in memory: the headless default, and the form tests assert on.
#pragma once

#include <map>

#include "platform/services/SettingsStore.h"

// One change made to a MemorySettingsStore, in the order made.
struct SettingsWrite {
    enum class Kind { Set, Delete, DeleteAll };
    Kind kind = Kind::Set;
    std::string key;                     // empty for DeleteAll
    std::optional<SettingsValue> value;  // only for Set

    bool operator==(const SettingsWrite&) const = default;
};

// Settings that live as long as the object; optionally keeps a list of every change.
class MemorySettingsStore : public SettingsStore {
  public:
    // With recordWrites, every Set, DeleteKey and DeleteAll is appended to Writes().
    explicit MemorySettingsStore(bool recordWrites = false) : recordWrites_(recordWrites) {}

    std::optional<SettingsValue> Read(const std::string& key) const override;
    std::vector<std::string> Keys() const override;

    // The changes made so far (empty unless recording).
    const std::vector<SettingsWrite>& Writes() const { return writes_; }
    // Forgets the recorded changes, keeping the values.
    void ClearWrites() { writes_.clear(); }

  protected:
    void Write(const std::string& key, SettingsValue value) override;
    void Erase(const std::string& key) override;
    void EraseAll() override;

  private:
    std::map<std::string, SettingsValue> values_;
    bool recordWrites_;
    std::vector<SettingsWrite> writes_;
};
