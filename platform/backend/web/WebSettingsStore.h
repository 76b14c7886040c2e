// The settings store of the browser game: the browser's localStorage, one item per key under the prefix
// "pinband.", the value's type kept in its first letter ("i:42", "f:0.5", "s:text"). The store reads
// every item on its own once when made and keeps a copy in memory, so the game goes on (for this visit)
// when the browser refuses storage (private windows, a full quota); such a failure is logged once. An item
// that cannot be read, is not well-formed text, is not in the store's form or holds a number outside its
// key's range (SettingsRanges) is left out, all of them named in one warning, and the rest is read.
#pragma once

#include <map>

#include "platform/services/SettingsStore.h"

class WebSettingsStore : public SettingsStore {
  public:
    // Item name prefix of every key in localStorage.
    static constexpr const char* kPrefix = "pinband.";

    WebSettingsStore();
    std::optional<SettingsValue> Read(const std::string& key) const override;
    std::vector<std::string> Keys() const override;

    // A stored item's text in its typed form, or nothing when the text is not one (written by something
    // else). Reads back whatever Encode writes.
    static std::optional<SettingsValue> Decode(const std::string& text);
    // The item text for a value.
    static std::string Encode(const SettingsValue& value);

  protected:
    void Write(const std::string& key, SettingsValue value) override;
    void Erase(const std::string& key) override;
    void EraseAll() override;

  private:
    void Failed(int ok);
    std::map<std::string, SettingsValue> values_;
    bool warned_ = false;
};
