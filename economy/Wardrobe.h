// Looks the player can own and wear: the items in a fixed order, which of them are owned and which one is
// worn. Owning is kept as the owned items' names; buying charges the coin balance once and never for an
// item already owned.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "kit/MulticastEvent.h"
#include "platform/content/Sprite.h"
#include "platform/core/Math.h"

// What a shop view shows of one item.
struct WardrobeItem {
    std::string name;
    int32_t price = 0;
    // A picture of the look, or none when the two colours tell it.
    Sprite* picture = nullptr;
    Color color = Color::white();
    Color accent = Color::white();
    bool owned = false;
    bool worn = false;
};

class Wardrobe {
  public:
    virtual ~Wardrobe() = default;

    virtual int32_t ItemCount() const = 0;
    // Item i as shown; i must be below ItemCount().
    virtual WardrobeItem Item(int32_t i) const = 0;
    // Owns item i (no charge) and wears it.
    virtual void Acquire(int32_t i) = 0;
    // Wears item i if it is owned; false otherwise.
    virtual bool Wear(int32_t i) = 0;

    // Buys item i: refused (false, nothing charged) when it is owned already, out of range, or the balance
    // does not cover its price; otherwise the price is taken and the item acquired.
    bool Buy(int32_t i);

    // Fired after anything owned, worn or on offer changed.
    Vek::Events::MulticastEvent<void()> OnWardrobeChanged;
};

// Owned names kept under one text key, joined by commas (names never hold one).
namespace OwnedNames {
bool Stored(const std::string& key);
std::set<std::string> Load(const std::string& key);
void Save(const std::string& key, const std::set<std::string>& names);
}  // namespace OwnedNames
