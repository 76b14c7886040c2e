// Number texts the economy shows: the subset of the platform's custom numeric formats that the compact
// coin formats use, and the default text of a float.
//
//   NumberFormatter::Format(12949.0f, "{0:#,.#}K", NumberFormatter::SingleDigits);  // "12.9K"
//
// Patterns: "F0" (rounded integer), or "{0:FORMAT}SUFFIX" where FORMAT is '#' digits with commas: a comma
// between digits groups the integer part by thousands; each comma directly before the point (or the end)
// divides by 1,000 instead; each '#' after the point is an optional decimal. The value is first rounded to
// the significant digits its type carries (7 for single, 15 for double precision), then to the shown
// digits; both roundings go half away from zero.
#pragma once

#include <string>

class NumberFormatter {
  public:
    NumberFormatter() = delete;

    // Significant digits a single-precision value is formatted with.
    static constexpr int SingleDigits = 7;
    // Significant digits a double-precision value is formatted with.
    static constexpr int DoubleDigits = 15;

    // The current locale's decimal point.
    static inline std::string decimalSeparator = ".";
    // The current locale's thousands separator.
    static inline std::string groupSeparator = ",";

    // The value written with the pattern; "NaN", "Infinity" or "-Infinity" when it is not finite. A
    // pattern outside the subset throws std::invalid_argument.
    static std::string Format(double value, const std::string& pattern, int significantDigits);

    // The shortest text that reads back as the same float ("3", "3.1622777", "1E+20").
    static std::string DefaultFloatText(float value);
};
