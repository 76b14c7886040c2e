// Settings kept in a SQLite file (the desktop store). Every write is committed to disk before it returns,
// so a killed process loses nothing it was told was written.
#pragma once

#include <memory>
#include <string>

#include "platform/services/SettingsStore.h"

// A settings store backed by one SQLite file. A file that is not a readable settings database is moved
// aside (renamed with a ".corrupt-YYYYMMDD-HHMMSS" suffix) and the store starts empty; a file that can be
// read but not written (a read-only folder, a full disk) keeps its values, changes then living in memory
// only; a file that cannot be opened at all leaves the store working in memory only. Each is reported on
// the error log. Entries that hold no value of their type, or a number outside its key's range
// (SettingsRanges), are left out with one warning, and the rest is read.
class SqliteSettingsStore : public SettingsStore {
  public:
    // Opens or creates the file at path; never throws for a bad or missing file.
    explicit SqliteSettingsStore(const std::string& path);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // The file this store was opened on.
    const std::string& Path() const;
    // Whether writes reach the file; false when it could not be opened (values then live in memory only).
    bool IsPersistent() const;

    std::optional<SettingsValue> Read(const std::string& key) const override;
    std::vector<std::string> Keys() const override;

  protected:
    void Write(const std::string& key, SettingsValue value) override;
    void Erase(const std::string& key) override;
    void EraseAll() override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
