// The device's wall clock, injectable so that dates ("today in universal time", days since install, the
// status bar clock) can be tested by setting and stepping a manual clock.
#pragma once

#include <cstdint>
#include <memory>

// Day of the week, numbered from Sunday as the usual calendar APIs do.
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A wall-clock reading broken into calendar fields (proleptic Gregorian calendar).
struct CalendarTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    DayOfWeek dayOfWeek = DayOfWeek::Thursday;

    // The calendar fields of an instant, shifted by offsetSeconds from universal time.
    static CalendarTime FromUnixMilliseconds(int64_t unixMilliseconds, int offsetSeconds = 0);
    // The instant these fields name, read as universal time (dayOfWeek is ignored; fields may overflow).
    int64_t ToUnixMilliseconds() const;

    bool operator==(const CalendarTime&) const = default;
};

// Days since 1970-01-01 of a Gregorian date; negative before it.
int64_t DaysFromCivil(int year, int month, int day);

// A source of the current time.
class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    virtual int64_t UnixMilliseconds() const = 0;
    // How far local time is ahead of universal time at that instant, in seconds.
    virtual int UtcOffsetSeconds(int64_t unixMilliseconds) const = 0;

    // Whole seconds since 1970-01-01 00:00:00 UTC (rounded down).
    int64_t UnixSeconds() const;
    // The current local date and time.
    CalendarTime Now() const;
    // The current universal date and time.
    CalendarTime UtcNow() const;
    // The instant at which the local wall clock reads these fields, with the offset in force then rather
    // than now (a daylight-saving change may lie between).
    int64_t InstantOfLocal(const CalendarTime& local) const;
};

// The operating system's clock and time zone.
class SystemClock : public Clock {
  public:
    int64_t UnixMilliseconds() const override;
    int UtcOffsetSeconds(int64_t unixMilliseconds) const override;
};

// A clock that only moves when told to, with a fixed local offset; for tests and replays.
class ManualClock : public Clock {
  public:
    explicit ManualClock(int64_t unixMilliseconds = 0, int utcOffsetSeconds = 0);
    int64_t UnixMilliseconds() const override { return now_; }
    int UtcOffsetSeconds(int64_t) const override { return offset_; }

    // Jumps to an instant.
    void SetUnixMilliseconds(int64_t unixMilliseconds) { now_ = unixMilliseconds; }
    // Jumps to a universal date and time.
    void SetUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                int millisecond = 0);
    // Sets how far local time is ahead of universal time.
    void SetUtcOffsetSeconds(int seconds) { offset_ = seconds; }
    // Moves the clock forward (or back, with a negative value) by whole milliseconds.
    void AdvanceMilliseconds(int64_t milliseconds) { now_ += milliseconds; }
    // Moves the clock by seconds, rounded to the nearest millisecond.
    void Advance(double seconds);

  private:
    int64_t now_;
    int offset_;
};

// The clock the program reads the date from; the system clock unless a test installs another.
class DeviceClock {
  public:
    // Replaces the current clock and returns the previous one (null when none was installed yet).
    static std::unique_ptr<Clock> Install(std::unique_ptr<Clock> clock);
    // The installed clock; installs the system clock on first use.
    static Clock& Current();
};
