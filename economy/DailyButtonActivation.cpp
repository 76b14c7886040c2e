/*
 * Formats today's date as text and compares it with the stored daily date to pick the visible
 * button. The comparison runs at start and again on each Refresh call, which DailyGift makes after
 * writing a new date.
 */
#include "economy/DailyButtonActivation.h"

#include <cstdio>

#include "kit/Categories.h"
#include "kit/PersistedKeys.h"
#include "kit/PrefsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(DailyButtonActivation);

namespace {
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
}

std::string DailyButtonActivation::FormatDate(const CalendarTime& date) {
    // The range check keeps the table index within 0 to 11; month 3 reads index 2, "March".
    const char* month = date.month >= 1 && date.month <= 12 ? kMonths[date.month - 1] : "";
    char text[64];
    std::snprintf(text, sizeof text, "%02d %s %04d", date.day, month, date.year);
    return text;
}

void DailyButtonActivation::Start() {
    Refresh();
}

void DailyButtonActivation::Refresh() {
    namespace Keys = Vek::PersistedKeys;
    const std::string stored =
        Vek::PrefsManager::GetString(Vek::Categories::Date, Keys::DailyDateDefault, Keys::DailyDateSubKey);
    const std::string today = FormatDate(DeviceClock::Current().UtcNow());
    // This is plain text equality, so the stored date must come from FormatDate; a change to the
    // format would make today's stored date look like another day.
    const bool sameDay = stored == today;
    if (activatedButton) activatedButton->gameObject()->SetActive(!sameDay);
    if (deactivatedButton) deactivatedButton->gameObject()->SetActive(sameDay);
}

void DailyButtonActivation::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("activatedButton", activatedButton);
    v("deactivatedButton", deactivatedButton);
}
