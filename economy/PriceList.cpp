#include "economy/PriceList.h"

#include "kit/PersistedKeys.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/SettingsStore.h"

REGISTER_ASSET(PriceList);

void PriceList::Init() {
    freebies_ = PlayerPrefs::GetInt(Vek::PersistedKeys::Freebies(id), freebies);
}

void PriceList::CollectFreebie(int32_t i) {
    freebies_ += i;
    PlayerPrefs::SetInt(Vek::PersistedKeys::Freebies(id), freebies_);
}

void PriceList::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("id", id);
    v("freebies", freebies);
    v("prices", prices);
    // The next price is picked from this list, so a list without one cannot sell anything.
    if (v.IsReading() && prices.empty()) v.Error(v.path() + "/prices", "needs at least one price");
}
