/*
 * Guards the gift with the stored date: a claim writes today's date, pays through the currency
 * manager and then refreshes the daily button. The start step only attaches the refusal message to
 * the spent variant.
 */
#include "economy/DailyGift.h"

#include "device/RefusalNotice.h"
#include "economy/CurrencyManager.h"
#include "kit/Categories.h"
#include "kit/PersistedKeys.h"
#include "kit/PrefsManager.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(DailyGift);
REGISTER_METHOD(DailyGift, Claim);

void DailyGift::Start() {
    Button* spent = daily ? daily->deactivatedButton.TryGet() : nullptr;
    if (spent) spent->onClick.AddListener([spent] { RefusalNotice::Refuse(spent, "Come back tomorrow"); });
}

void DailyGift::Claim() {
    namespace Keys = Vek::PersistedKeys;
    const std::string today = DailyButtonActivation::FormatDate(DeviceClock::Current().UtcNow());
    const std::string stored =
        Vek::PrefsManager::GetString(Vek::Categories::Date, Keys::DailyDateDefault, Keys::DailyDateSubKey);
    // One gift a day, however often the click arrives.
    if (stored == today) return;
    // The date is written before the coins are given, so a repeated click already meets the check
    // above.
    Vek::PrefsManager::SetString(Vek::Categories::Date, Keys::DailyDateSubKey, today);
    if (CurrencyManager* currency = CurrencyManager::Instance.TryGet()) {
        // The flying coins are only for show: an amount of 25.9 is cut to 25 and sends 5 coins,
        // while the balance gets the full amount.
        currency->FlyingCoins(static_cast<int>(amount), transform()->position());
        currency->AddCurrency(amount);
    }
    if (daily) daily->Refresh();
}

void DailyGift::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("amount", amount);
    v("daily", daily);
}
