/*
 * Converts between Unix milliseconds and calendar fields with integer arithmetic, and holds the
 * one installed clock. Clock derives its local and universal readings from two virtual calls, the
 * current instant and the offset at an instant, so system and manual clocks share the same
 * conversions. Day counts use years that begin in March, which puts the leap day at the end of a
 * year.
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {
constexpr int64_t kMillisecondsPerDay = 86'400'000;

// Division and remainder rounding towards minus infinity, so instants before 1970 split correctly.
int64_t FloorDiv(int64_t a, int64_t b) {
    // Integer division truncates towards zero, so one is taken off when a remainder is left and
    // the signs differ: -1 by 1000 gives 0 - 1 = -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
int64_t FloorMod(int64_t a, int64_t b) {
    // For a positive b the result lies in 0..b-1: -1 by 7 gives -1 + 7 = 6.
    return a - FloorDiv(a, b) * b;
}

struct CivilDate {
    int64_t year;
    int month;
    int day;
};

// Inverse of DaysFromCivil (days counted in 400-year eras of 146097 days).
CivilDate CivilFromDays(int64_t days) {
    // Counts from 0000-03-01, the first day of an era.
    days += 719468;
    const int64_t era = FloorDiv(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives a year in 0..399. The
    // last term keeps day 146096, the era's final one, in year 399.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Five months from March span 153 days. Day 306 gives 1532 / 153 = 10, which is January, and
    // the next line makes it day 1.
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // March is 0
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February close the year that began the March before, so the calendar year is one
    // higher.
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::unique_ptr<Clock>& Installed() {
    static std::unique_ptr<Clock> clock;
    return clock;
}
}  // namespace

int64_t DaysFromCivil(int year, int month, int day) {
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the year is 1969, the era 4, the year of era 369 and the day of year 306:
    // 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

CalendarTime CalendarTime::FromUnixMilliseconds(int64_t unixMilliseconds, int offsetSeconds) {
    const int64_t local = unixMilliseconds + static_cast<int64_t>(offsetSeconds) * 1000;
    const int64_t days = FloorDiv(local, kMillisecondsPerDay);
    // Stays in 0..86399999 before 1970 too: -1 ms is day -1 with 86399999 left, 23:59:59.999 on
    // 1969-12-31.
    const int64_t msOfDay = local - days * kMillisecondsPerDay;
    const CivilDate date = CivilFromDays(days);

    CalendarTime t;
    t.year = static_cast<int>(date.year);
    t.month = date.month;
    t.day = date.day;
    t.hour = static_cast<int>(msOfDay / 3'600'000);
    t.minute = static_cast<int>(msOfDay / 60'000 % 60);
    t.second = static_cast<int>(msOfDay / 1000 % 60);
    t.millisecond = static_cast<int>(msOfDay % 1000);
    t.dayOfWeek = static_cast<DayOfWeek>(FloorMod(days + 4, 7));  // 1970-01-01 was a Thursday
    return t;
}

int64_t CalendarTime::ToUnixMilliseconds() const {
    // Bring the month into 1..12 first; the day and time fields are linear and may overflow freely.
    const int64_t monthIndex = static_cast<int64_t>(month) - 1;
    // Month 14 of 2023 has index 13 and becomes February 2024; month 0 has index -1 and becomes
    // December of the year before.
    const int normalYear = static_cast<int>(year + FloorDiv(monthIndex, 12));
    const int normalMonth = static_cast<int>(FloorMod(monthIndex, 12)) + 1;
    const int64_t days = DaysFromCivil(normalYear, normalMonth, 1) + (day - 1);
    return days * kMillisecondsPerDay + static_cast<int64_t>(hour) * 3'600'000 +
           static_cast<int64_t>(minute) * 60'000 + static_cast<int64_t>(second) * 1000 + millisecond;
}

int64_t Clock::UnixSeconds() const {
    return FloorDiv(UnixMilliseconds(), 1000);
}

CalendarTime Clock::Now() const {
    const int64_t now = UnixMilliseconds();
    return CalendarTime::FromUnixMilliseconds(now, UtcOffsetSeconds(now));
}

CalendarTime Clock::UtcNow() const {
    return CalendarTime::FromUnixMilliseconds(UnixMilliseconds());
}

int64_t Clock::InstantOfLocal(const CalendarTime& local) const {
    // Reads the local fields as universal time, which is off by the zone's offset. The first
    // lookup can therefore fall on the wrong side of an offset change, and the second corrects for
    // it.
    const int64_t wall = local.ToUnixMilliseconds();
    // The offset near the answer, then the offset at the instant it gives.
    const int64_t near = wall - int64_t{UtcOffsetSeconds(wall)} * 1000;
    return wall - int64_t{UtcOffsetSeconds(near)} * 1000;
}

int64_t SystemClock::UnixMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::UtcOffsetSeconds(int64_t unixMilliseconds) const {
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(unixMilliseconds, 1000));
    std::tm local{};
    // When the conversion fails, local time falls back to universal time.
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

ManualClock::ManualClock(int64_t unixMilliseconds, int utcOffsetSeconds)
    : now_(unixMilliseconds), offset_(utcOffsetSeconds) {}

void ManualClock::SetUtc(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    CalendarTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.millisecond = millisecond;
    now_ = t.ToUnixMilliseconds();
}

void ManualClock::Advance(double seconds) {
    now_ += std::llround(seconds * 1000.0);
}

std::unique_ptr<Clock> DeviceClock::Install(std::unique_ptr<Clock> clock) {
    // Installing null leaves the slot empty, and the next Current() call then makes a system
    // clock.
    std::unique_ptr<Clock> previous = std::move(Installed());
    Installed() = std::move(clock);
    return previous;
}

Clock& DeviceClock::Current() {
    if (!Installed()) Installed() = std::make_unique<SystemClock>();
    return *Installed();
}
