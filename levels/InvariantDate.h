// Dates written and read the one way the game stores them: the invariant culture's full date pattern,
// weekday, two-digit day, month name and four-digit year, then 24-hour time:
//
//   Tuesday, 17 December 2024 23:58:07    (long time)
//   Tuesday, 17 December 2024 23:58       (short time)
#pragma once

#include <optional>
#include <string>

#include "platform/core/Clock.h"

class InvariantDate {
  public:
    InvariantDate() = delete;

    // The full date with long time (seconds included).
    static std::string FullDateLongTime(const CalendarTime& time);
    // The full date with short time (hours and minutes).
    static std::string FullDateShortTime(const CalendarTime& time);
    // Reads either form back (milliseconds 0); none when the text is not such a date, names an
    // impossible day or a weekday that does not fall on it.
    static std::optional<CalendarTime> Parse(const std::string& text);
};
