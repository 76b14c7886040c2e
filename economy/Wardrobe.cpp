/*
 * Buys items through the subclass's own Item and Acquire, and keeps sets of owned names as one
 * stored text; a purchase passes its checks before a coin is taken, so a refusal leaves balance
 * and ownership alone.
 */
#include "economy/Wardrobe.h"

#include <sstream>

#include "economy/CurrencyManager.h"
#include "platform/services/SettingsStore.h"

bool Wardrobe::Buy(int32_t i) {
    if (i < 0 || i >= ItemCount()) return false;
    const WardrobeItem item = Item(i);
    CurrencyManager* currency = CurrencyManager::Instance.TryGet();
    if (item.owned || !currency || currency->Currency() < static_cast<float>(item.price)) return false;
    currency->AddCurrency(-static_cast<float>(item.price));
    Acquire(i);
    return true;
}

namespace OwnedNames {

bool Stored(const std::string& key) {
    return PlayerPrefs::HasKey(key);
}

std::set<std::string> Load(const std::string& key) {
    std::set<std::string> names;
    std::istringstream in(PlayerPrefs::GetString(key, ""));
    // Skipping empty pieces makes a missing key load as an empty set, and "a,,b" as a and b.
    for (std::string name; std::getline(in, name, ',');)
        if (!name.empty()) names.insert(name);
    return names;
}

void Save(const std::string& key, const std::set<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ",") + name;
    PlayerPrefs::SetString(key, joined);
}

}  // namespace OwnedNames
