/*
 * Checks calendar conversion and the clocks built on it. The first tests turn instants in Unix
 * milliseconds into calendar fields and back, with fixed cases and a walk over four centuries. The
 * later ones cover a clock set by hand, the system clock under several time zones, and the
 * device-wide slot that holds the current clock. Time zone and installed clock are shared by the
 * whole process, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/core/Clock.h"

// Readable failure messages; found by argument lookup, so it lives beside CalendarTime.
static std::ostream& operator<<(std::ostream& out, const CalendarTime& t) {
    return out << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":" << t.minute << ":"
               << t.second << "." << t.millisecond << " dow " << static_cast<int>(t.dayOfWeek);
}

namespace {
CalendarTime At(int year, int month, int day, int hour, int minute, int second, int millisecond,
                DayOfWeek dayOfWeek) {
    CalendarTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.millisecond = millisecond;
    t.dayOfWeek = dayOfWeek;
    return t;
}

// Sets TZ for the life of the object and puts the old value back.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone) {
        // The old value is copied into a string because setenv may invalidate the pointer getenv
        // gave. An empty optional means TZ was not set at all, which the destructor restores with
        // unsetenv rather than an empty value.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        // The C library keeps its own parsed copy of the zone; tzset makes it read TZ again.
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> previous_;
};
}  // namespace

TEST(CalendarTime, ConvertsInstantsBothWays) {
    using D = DayOfWeek;
    struct Case {
        int64_t unixMs;
        CalendarTime utc;
    };
    // One millisecond before 1970 must be the last one of 1969, so the division rounds down, not
    // towards zero. 2147483648 seconds is one more than a signed 32-bit count holds. 1600, 2000
    // and 2400 are leap years by the rule of 400, while 1900 and 2100 are not.
    const Case cases[] = {
        {0, At(1970, 1, 1, 0, 0, 0, 0, D::Thursday)},
        {-1, At(1969, 12, 31, 23, 59, 59, 999, D::Wednesday)},
        {951782400000, At(2000, 2, 29, 0, 0, 0, 0, D::Tuesday)},
        {1797972301250, At(2026, 12, 22, 20, 45, 1, 250, D::Tuesday)},
        {2147483648000, At(2038, 1, 19, 3, 14, 8, 0, D::Tuesday)},
        {4107542399999, At(2100, 2, 28, 23, 59, 59, 999, D::Sunday)},
        {4107542400000, At(2100, 3, 1, 0, 0, 0, 0, D::Monday)},  // 2100 is not a leap year
        {13574606400000, At(2400, 2, 29, 12, 0, 0, 0, D::Tuesday)},
        {-2208988800000, At(1900, 1, 1, 0, 0, 0, 0, D::Monday)},
        {-11670912000000, At(1600, 3, 1, 0, 0, 0, 0, D::Wednesday)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalendarTime::FromUnixMilliseconds(c.unixMs), c.utc) << c.unixMs;
        EXPECT_EQ(c.utc.ToUnixMilliseconds(), c.unixMs) << c.utc;
    }
}

TEST(CalendarTime, LocalOffsetMovesTheDateAcrossMidnightAndYears) {
    using D = DayOfWeek;
    struct Case {
        int64_t unixMs;
        int offsetSeconds;
        CalendarTime local;
    };
    // 20:45 plus 5:30 is 02:15 the next day; 05:00 on New Year's Day minus ten hours is 19:00 in
    // the old year.
    const Case cases[] = {
        {1797972301250, 5 * 3600 + 1800, At(2026, 12, 23, 2, 15, 1, 250, D::Wednesday)},
        {1798779600000, -10 * 3600, At(2026, 12, 31, 19, 0, 0, 0, D::Thursday)},
        {1798779600000, 0, At(2027, 1, 1, 5, 0, 0, 0, D::Friday)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalendarTime::FromUnixMilliseconds(c.unixMs, c.offsetSeconds), c.local) << c.offsetSeconds;
}

TEST(CalendarTime, FieldsOutsideTheirRangeCarryOver) {
    // Month 13 of 2026 is January 2027, and month 0 of 2027 is December 2026, whose day 32 is
    // January 1st. The weekday is left at its default in the cases below, as the conversion does
    // not use it.
    const int64_t jan1st2027 = At(2027, 1, 1, 0, 0, 0, 0, DayOfWeek::Friday).ToUnixMilliseconds();
    EXPECT_EQ(At(2026, 13, 1, 0, 0, 0, 0, {}).ToUnixMilliseconds(), jan1st2027);
    EXPECT_EQ(At(2026, 12, 32, 0, 0, 0, 0, {}).ToUnixMilliseconds(), jan1st2027);
    EXPECT_EQ(At(2027, 0, 32, 0, 0, 0, 0, {}).ToUnixMilliseconds(), jan1st2027);
    EXPECT_EQ(At(2026, 12, 31, 24, 0, 0, 0, {}).ToUnixMilliseconds(), jan1st2027);
    EXPECT_EQ(At(2027, 1, 1, 0, 0, 0, -1, {}).ToUnixMilliseconds(), jan1st2027 - 1);
}

TEST(CalendarTime, EveryDayOfFourCenturiesFollowsTheDayBefore) {
    const int64_t first = DaysFromCivil(1899, 12, 31);
    const int64_t last = DaysFromCivil(2300, 1, 1);
    // Starts a day before the range, so the first day checked, January 1st 1900, has a predecessor
    // in another month.
    CalendarTime previous = CalendarTime::FromUnixMilliseconds(first * 86'400'000);
    for (int64_t d = first + 1; d <= last; ++d) {
        // Noon rather than midnight, so an error of some hours either way shows in the hour and
        // not as a wrong date.
        const CalendarTime t = CalendarTime::FromUnixMilliseconds(d * 86'400'000 + 43'200'000);
        ASSERT_EQ(DaysFromCivil(t.year, t.month, t.day), d) << t;
        ASSERT_EQ(static_cast<int>(t.dayOfWeek), (static_cast<int>(previous.dayOfWeek) + 1) % 7) << t;
        const bool newMonth = t.month != previous.month;
        ASSERT_EQ(t.day == 1, newMonth) << t;
        if (newMonth) {
            // December wraps round: 12 % 12 + 1 is 1.
            ASSERT_EQ(t.month, previous.month % 12 + 1) << t;
        }
        ASSERT_EQ(t.hour, 12);
        previous = t;
    }
}

TEST(ManualClock, ReportsWhatItIsSetToAndStepsOnlyWhenTold) {
    ManualClock clock;
    clock.SetUtc(2026, 12, 22, 23, 59, 59, 500);
    clock.SetUtcOffsetSeconds(3600);
    EXPECT_EQ(clock.UtcNow(), At(2026, 12, 22, 23, 59, 59, 500, DayOfWeek::Tuesday));
    EXPECT_EQ(clock.Now(), At(2026, 12, 23, 0, 59, 59, 500, DayOfWeek::Wednesday));
    // The offset moves Now but not the Unix time, and the half second is dropped.
    EXPECT_EQ(clock.UnixSeconds(), 1797983999);
    EXPECT_EQ(clock.UtcNow(), clock.UtcNow());

    clock.Advance(0.5);
    EXPECT_EQ(clock.UtcNow(), At(2026, 12, 23, 0, 0, 0, 0, DayOfWeek::Wednesday));
    clock.Advance(3 * 86400.0);
    EXPECT_EQ(clock.UtcNow().day, 26);
    // From midnight on the 26th, three days and one millisecond back is the last millisecond of
    // the 22nd.
    clock.AdvanceMilliseconds(-3 * 86'400'000 - 1);
    EXPECT_EQ(clock.UtcNow(), At(2026, 12, 22, 23, 59, 59, 999, DayOfWeek::Tuesday));

    clock.SetUnixMilliseconds(-1);
    EXPECT_EQ(clock.UnixSeconds(), -1);  // rounded down, not towards zero
}

TEST(SystemClock, FollowsTheWallClockAndTheTimeZone) {
    SystemClock clock;
    // Read between two readings of the C library's clock: no allowance for how long the reads take.
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const int64_t seconds = clock.UnixSeconds();
    const int64_t after = static_cast<int64_t>(std::time(nullptr));
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);

    const int64_t january = At(2026, 1, 15, 12, 0, 0, 0, {}).ToUnixMilliseconds();
    const int64_t july = At(2026, 7, 15, 12, 0, 0, 0, {}).ToUnixMilliseconds();
    {
        // Each zone lives in its own block, so TZ is restored before the next one is set.
        ScopedTimeZone zone("UTC0");
        EXPECT_EQ(clock.UtcOffsetSeconds(january), 0);
    }
    {
        ScopedTimeZone zone("XYZ-3");  // POSIX sign: three hours ahead of UTC
        EXPECT_EQ(clock.UtcOffsetSeconds(january), 3 * 3600);
        // The local fields, read as if they were universal, lie three hours after the universal ones read
        // just before and just after them.
        const int64_t utcBefore = clock.UtcNow().ToUnixMilliseconds();
        const int64_t local = clock.Now().ToUnixMilliseconds();
        const int64_t utcAfter = clock.UtcNow().ToUnixMilliseconds();
        EXPECT_GE(local - utcBefore, 3 * 3600 * 1000);
        EXPECT_LE(local - utcAfter, 3 * 3600 * 1000);
    }
    {
        // The string carries the rule itself: one hour ahead, two from the last Sunday in March to
        // the last Sunday in October. The test thus needs no zone files.
        ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
        EXPECT_EQ(clock.UtcOffsetSeconds(january), 3600);
        EXPECT_EQ(clock.UtcOffsetSeconds(july), 7200);
        // A local time is placed with the offset of its own day, on either side of a change.
        EXPECT_EQ(clock.InstantOfLocal(At(2026, 1, 15, 13, 0, 0, 0, {})), january);
        EXPECT_EQ(clock.InstantOfLocal(At(2026, 7, 15, 14, 0, 0, 0, {})), july);
        // These two are the days of the change, at 09:00, hours after it. March already has two
        // hours (07:00 UTC) and October is back to one (08:00 UTC); the offset of that day's
        // midnight would be an hour off.
        EXPECT_EQ(clock.InstantOfLocal(At(2026, 3, 29, 9, 0, 0, 0, {})),
                  At(2026, 3, 29, 7, 0, 0, 0, {}).ToUnixMilliseconds());
        EXPECT_EQ(clock.InstantOfLocal(At(2026, 10, 25, 9, 0, 0, 0, {})),
                  At(2026, 10, 25, 8, 0, 0, 0, {}).ToUnixMilliseconds());
    }
}

TEST(DeviceClock, ServesTheInstalledClockAndFallsBackToTheSystem) {
    auto manual = std::make_unique<ManualClock>(1797972301250);
    ManualClock* raw = manual.get();
    // Install takes ownership of the new clock and hands back the one it replaces, which is kept
    // here to be put back at the end.
    std::unique_ptr<Clock> previous = DeviceClock::Install(std::move(manual));
    EXPECT_EQ(&DeviceClock::Current(), raw);
    EXPECT_EQ(DeviceClock::Current().UtcNow().year, 2026);

    std::unique_ptr<Clock> mine = DeviceClock::Install(nullptr);
    // Getting the clock back in mine keeps it alive, so raw can still be compared.
    EXPECT_EQ(mine.get(), raw);
    EXPECT_NE(dynamic_cast<SystemClock*>(&DeviceClock::Current()), nullptr);

    DeviceClock::Install(std::move(previous));
}
