// The economy's harness command and state fields:
//
//   coins N          set the coin balance to N (through the currency manager when one is live, so every
//                    price view follows; else straight into the store)
//
//   state fields: levelCurrency (the level's tally), skin (index and name of the skin worn, unlock steps
//   counted towards the next), skins (the names of the skins owned, and the one "New skin" offers, null
//   when none), boardTheme (the name of the theme worn, and the names owned), freebies (freebies left per
//   price list), pricedButtons (per priced button: "locked", "affordable" or "notAffordable", and its next
//   price, -1 while freebies last), upgrades (per upgrade id: its stored level).
#include <limits>
#include <string>

#include "economy/BackgroundManager.h"
#include "economy/BoardThemeManager.h"
#include "economy/CurrencyManager.h"
#include "economy/PricedButton.h"
#include "economy/UpgradeButton.h"
#include "game/Harness.h"
#include "kit/PersistedKeys.h"
#include "platform/core/Engine.h"
#include "platform/services/SettingsStore.h"

namespace {

void SetCoins(const Harness::Args& a) {
    const std::string usage = "coins N";
    if (a.size() != 2) throw HarnessError("usage: " + usage);
    // The balance is a float: a larger number would be stored as infinity.
    const auto balance =
        static_cast<float>(Harness::NumberArg(a, 1, usage, 0.0, std::numeric_limits<float>::max()));
    if (CurrencyManager* currency = CurrencyManager::Instance.TryGet())
        currency->AddCurrency(balance - PlayerPrefs::GetFloat(CurrencyManager::GAME_CURRENCY, 0.0f));
    else
        PlayerPrefs::SetFloat(CurrencyManager::GAME_CURRENCY, balance);
}

Json Skin() {
    BackgroundManager* skins = BackgroundManager::Instance.TryGet();
    const int32_t index = PlayerPrefs::GetInt(BackgroundManager::CURRENT_BACKGROUND, 0);
    Json skin = {{"index", index},
                 {"name", nullptr},
                 {"progress", PlayerPrefs::GetInt(BackgroundManager::UNLOCK_STATUS, 0)}};
    if (skins && skins->bgList && index >= 0 &&
        index < static_cast<int32_t>(skins->bgList->backgrounds.size()))
        if (const Background* worn =
                skins->bgList->backgrounds[static_cast<size_t>(index)].background.TryGet())
            skin["name"] = worn->backgroundName;
    return skin;
}

// The names of a wardrobe's owned items, in its order.
Json OwnedNames(const Wardrobe& wardrobe) {
    Json names = Json::array();
    for (int32_t i = 0; i < wardrobe.ItemCount(); ++i)
        if (const WardrobeItem item = wardrobe.Item(i); item.owned) names.push_back(item.name);
    return names;
}

Json Skins() {
    BackgroundManager* skins = BackgroundManager::Instance.TryGet();
    if (!skins) return nullptr;
    const Background* offered = skins->OfferedBackground();
    return {{"owned", OwnedNames(*skins)},
            {"offered", offered ? Json(offered->backgroundName) : Json(nullptr)}};
}

Json BoardThemeWorn() {
    BoardThemeManager* themes = BoardThemeManager::Instance.TryGet();
    if (!themes || themes->ItemCount() == 0) return nullptr;
    return {{"name", themes->Item(themes->Worn()).name}, {"owned", OwnedNames(*themes)}};
}

Json Freebies() {
    Json out = Json::object();
    for (PricedButton* priced : FindObjectsOfType<PricedButton>(true))
        if (const PriceList* list = priced->priceList.TryGet())
            out[list->id] = PlayerPrefs::GetInt(Vek::PersistedKeys::Freebies(list->id), list->freebies);
    return out;
}

Json PricedButtons() {
    Json out = Json::object();
    for (PricedButton* priced : FindObjectsOfType<PricedButton>(true)) {
        const TwoImageButton* pair = priced->button.TryGet();
        const bool shown =
            pair && ((pair->activeButton && pair->activeButton->gameObject()->activeSelf()) ||
                     (pair->inactiveButton && pair->inactiveButton->gameObject()->activeSelf()));
        // The lock lies over the button while it shows, whatever the pair below it shows.
        const bool lockShown = priced->lockedButton && priced->lockedButton->activeSelf();
        const char* state = !shown || lockShown ? "locked"
                            : pair->buttonState ? "affordable"
                                                : "notAffordable";
        out[priced->gameObject()->name] = {{"state", state}, {"price", priced->GetPrice()}};
    }
    return out;
}

Json Upgrades() {
    Json out = Json::object();
    for (UpgradeButton* upgrade : FindObjectsOfType<UpgradeButton>(true))
        out[upgrade->id] = PlayerPrefs::GetInt(Vek::PersistedKeys::UpgradeLevel(upgrade->id), 0);
    return out;
}

const HarnessExtension economy([] {
    Harness::AddCommand("coins", "coins N", [](Harness&, const Harness::Args& a) { SetCoins(a); });
    Harness::AddStateField("levelCurrency", [] {
        CurrencyManager* coins = CurrencyManager::Instance.TryGet();
        return coins ? Json(coins->LevelCurrency()) : Json(nullptr);
    });
    Harness::AddStateField("skin", Skin);
    Harness::AddStateField("skins", Skins);
    Harness::AddStateField("boardTheme", BoardThemeWorn);
    Harness::AddStateField("freebies", Freebies);
    Harness::AddStateField("pricedButtons", PricedButtons);
    Harness::AddStateField("upgrades", Upgrades);
});

}  // namespace
