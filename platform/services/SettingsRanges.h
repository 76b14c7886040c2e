// The ranges the game's stored numbers must lie in. A store that reads its values back from storage (a
// file, the browser's storage) refuses a number outside its key's range as it refuses a value of no known
// type: the key reads as missing and the game takes its default, instead of playing level -7 or a balance
// of -1e30 coins that an edit, damage or another program left there. The store layer knows no key of its
// own: the game fills the table in before it opens its store.
#pragma once

#include <string>

#include "platform/services/SettingsStore.h"

class SettingsRanges {
  public:
    // Numbers stored under key must lie in [min, max] (NaN never does); replaces an earlier range.
    static void Set(const std::string& key, double min, double max);
    // Forgets every range.
    static void Clear();
    // Why value cannot be read back under key ("-7 is outside 0 to 99999999"); empty when it can. Texts,
    // and numbers under keys without a range, always can.
    static std::string Refusal(const std::string& key, const SettingsValue& value);
};
