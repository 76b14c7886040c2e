/*
 * Writes a calendar time as English text from fixed name tables, whatever the device language, and
 * reads that text back. Both writers share FullDate and differ only in the seconds. Parse walks
 * the text with one position that the small readers move forward only on success, then checks the
 * ranges and the weekday. Case, spacing and leading zeros must match exactly, and nothing may
 * follow the time.
 */
#include "levels/InvariantDate.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {
// The order matters: Parse turns an index of this table into a DayOfWeek, with Sunday as 0 and
// Thursday as 4.
constexpr std::array<const char*, 7> WeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> MonthNames = {"January",   "February", "March",    "April",
                                                    "May",       "June",     "July",     "August",
                                                    "September", "October",  "November", "December"};

std::string FullDate(const CalendarTime& t) {
    char text[64];
    // Months count from 1 and the table from 0. The remainders keep an odd field value from
    // reading outside the tables.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d", WeekdayNames[static_cast<size_t>(t.dayOfWeek) % 7],
                  t.day, MonthNames[static_cast<size_t>(t.month - 1) % 12], t.year);
    return text;
}

bool IsLeap(int year) {
    // Century years are leap only when divisible by 400: 2000 is, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12; Parse ensures this by taking it from a matched name.
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// Reads exactly `count` digits at `pos`.
bool ReadDigits(const std::string& s, size_t& pos, size_t count, int& out) {
    // Checked before any character is read, so the loop stays inside the text. On failure pos and
    // out are left as they were.
    if (pos + count > s.size()) return false;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

bool ReadLiteral(const std::string& s, size_t& pos, const char* literal) {
    size_t n = std::strlen(literal);
    // compare throws if pos lies beyond the end, which the readers never let happen. At the end
    // itself, or with too few characters left, it simply finds no match.
    if (s.compare(pos, n, literal) != 0) return false;
    pos += n;
    return true;
}

// Reads one of the names at `pos`; its index, or -1.
template <size_t N>
int ReadName(const std::string& s, size_t& pos, const std::array<const char*, N>& names) {
    // No name in either table is the beginning of another, so the first match is the right one.
    for (size_t i = 0; i < N; ++i)
        if (ReadLiteral(s, pos, names[i])) return static_cast<int>(i);
    return -1;
}
}  // namespace

std::string InvariantDate::FullDateLongTime(const CalendarTime& t) {
    char time[16];
    std::snprintf(time, sizeof time, " %02d:%02d:%02d", t.hour, t.minute, t.second);
    return FullDate(t) + time;
}

std::string InvariantDate::FullDateShortTime(const CalendarTime& t) {
    char time[16];
    std::snprintf(time, sizeof time, " %02d:%02d", t.hour, t.minute);
    return FullDate(t) + time;
}

std::optional<CalendarTime> InvariantDate::Parse(const std::string& text) {
    CalendarTime t;
    size_t pos = 0;
    const int weekday = ReadName(text, pos, WeekdayNames);
    if (weekday < 0 || !ReadLiteral(text, pos, ", ")) return std::nullopt;
    if (!ReadDigits(text, pos, 2, t.day) || !ReadLiteral(text, pos, " ")) return std::nullopt;
    const int month = ReadName(text, pos, MonthNames);
    if (month < 0 || !ReadLiteral(text, pos, " ")) return std::nullopt;
    t.month = month + 1;
    if (!ReadDigits(text, pos, 4, t.year) || !ReadLiteral(text, pos, " ")) return std::nullopt;
    if (!ReadDigits(text, pos, 2, t.hour) || !ReadLiteral(text, pos, ":") ||
        !ReadDigits(text, pos, 2, t.minute))
        return std::nullopt;
    // The text may end after the minutes, as FullDateShortTime writes it; t.second then keeps its
    // initial value. Anything else here must be a colon and two digits.
    if (pos < text.size() && (!ReadLiteral(text, pos, ":") || !ReadDigits(text, pos, 2, t.second)))
        return std::nullopt;
    if (pos != text.size()) return std::nullopt;
    // The month needs no check, as it came from the name table. The day limit depends on month and
    // year: 29 February passes in 2024 but not in 2023.
    if (t.year < 1 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59 ||
        t.second > 59)
        return std::nullopt;
    // 1970-01-01 was a Thursday.
    const int64_t days = DaysFromCivil(t.year, t.month, t.day);
    // Adding 7 lifts the negative remainder of days before 1970: day -1 gives (-1 + 7 + 4) % 7 =
    // 3, a Wednesday, and day 0 gives 4, the Thursday.
    const auto dayOfWeek = static_cast<int>(((days % 7) + 7 + 4) % 7);
    // A weekday that contradicts the date rejects the whole text.
    if (dayOfWeek != weekday) return std::nullopt;
    t.dayOfWeek = static_cast<DayOfWeek>(dayOfWeek);
    return t;
}
