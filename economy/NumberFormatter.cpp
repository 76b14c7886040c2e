/*
 * Turns numbers into text by working on decimal digits. Format parses the pattern into a Layout,
 * expands the value into a Decimal, rounds it twice with KeepDigits and then splits the digits at
 * the decimal point. DefaultFloatText takes a separate path: it searches for the shortest text
 * that reads back as the same float and lays out those digits itself. Both use the shared
 * decimalSeparator; grouping applies only in Format.
 */
#include "economy/NumberFormatter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

// A non-negative decimal 0.d1d2d3... x 10^scale; no digits means zero. Working on digits rather than on
// binary values keeps the scaling by thousands and the half-away roundings exact.
struct Decimal {
    // 12949 is held as digits "12949" with scale 5, and 0.05 as "5" with scale -1. Dividing by
    // 1,000 just lowers the scale by 3.
    std::string digits;
    int scale = 0;
    bool negative = false;
};

void StripTrailingZeros(Decimal& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) n.scale = 0;
}

// The exact decimal expansion of a double (every double has a finite one).
Decimal Exact(double value) {
    Decimal n;
    n.negative = std::signbit(value);
    double magnitude = std::fabs(value);
    if (magnitude == 0.0) return n;
    // 120 digits hold every float exactly, and far more of a double than its 17 meaningful ones.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%.120e", magnitude);
    std::string text(buffer);
    size_t e = text.find('e');
    // The text looks like "1.2949...e+04": the digit before the point and those after it are
    // joined, and the exponent 4 becomes scale 5 because the point now stands before the first
    // digit.
    n.digits = text.substr(0, 1) + text.substr(2, e - 2);
    n.scale = std::atoi(text.c_str() + e + 1) + 1;
    StripTrailingZeros(n);
    return n;
}

// Keeps the first `keep` digits, rounding half away from zero on the next one.
void KeepDigits(Decimal& n, int keep) {
    if (n.digits.empty() || static_cast<int>(n.digits.size()) <= keep) return;
    // The rounding place lies above the first digit's neighbour, so the value is under a tenth of
    // the last shown unit and becomes zero: 0.004 without decimals has scale -2. With keep at 0
    // the first digit still decides, so 0.5 becomes 1.
    if (keep < 0) {
        n.digits.clear();
        n.scale = 0;
        return;
    }
    bool up = n.digits[keep] >= '5';
    n.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && n.digits[i] == '9') n.digits[i--] = '0';
        if (i >= 0) {
            ++n.digits[i];
        } else {
            // Every kept digit was 9, so the carry needs a new leading digit: 999.96 kept to 4
            // digits turns into "10000" with scale 4, which is 1000.
            n.digits.insert(n.digits.begin(), '1');
            ++n.scale;
        }
    }
    // Rounding can leave zeros at the end; removing them is what makes '#' decimals optional, so
    // 12.049 with one decimal shows as 12, not 12.0.
    StripTrailingZeros(n);
}

std::string Grouped(const std::string& integer) {
    std::string out;
    for (size_t i = 0; i < integer.size(); ++i) {
        // A separator goes in wherever a multiple of three digits remains: 1234567 gets one with 6
        // left and one with 3 left, giving 1,234,567.
        if (i > 0 && (integer.size() - i) % 3 == 0) out += NumberFormatter::groupSeparator;
        out += integer[i];
    }
    return out;
}

// How a pattern shows a number.
struct Layout {
    int decimals = 0;
    int thousandsDivisions = 0;
    bool grouping = false;
    bool integerZero = false;  // "F0" shows 0 where '#' digits show nothing
    std::string suffix;
};

Layout Parse(const std::string& pattern) {
    Layout layout;
    if (pattern == "F0") {
        layout.integerZero = true;
        return layout;
    }
    const std::string open = "{0:";
    size_t close = pattern.find('}');
    if (pattern.rfind(open, 0) != 0 || close == std::string::npos)
        throw std::invalid_argument("unsupported number pattern \"" + pattern + "\"");
    std::string format = pattern.substr(open.size(), close - open.size());
    layout.suffix = pattern.substr(close + 1);
    size_t point = format.find('.');
    std::string integer = format.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : format.substr(point + 1);
    for (char c : integer + fraction)
        if (c != '#' && c != ',')
            throw std::invalid_argument("unsupported number pattern \"" + pattern + "\"");
    // Trailing commas must be removed before the grouping test, or "#,." would count as grouped.
    // It yields one division and no grouping, while "#,#" keeps its inner comma and groups.
    while (!integer.empty() && integer.back() == ',') {
        ++layout.thousandsDivisions;
        integer.pop_back();
    }
    layout.grouping = integer.find(',') != std::string::npos;
    for (char c : fraction)
        if (c == '#') ++layout.decimals;
    return layout;
}

}  // namespace

std::string NumberFormatter::Format(double value, const std::string& pattern, int significantDigits) {
    // Parsed before the value is examined, so an unsupported pattern throws even for NaN or
    // infinity.
    Layout layout = Parse(pattern);
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    Decimal n = Exact(value);
    KeepDigits(n, significantDigits);
    // Zero has no digits and must keep scale 0; a negative scale would make the fraction loop
    // below write zeros for it.
    if (!n.digits.empty()) n.scale -= 3 * layout.thousandsDivisions;
    // Scale plus decimals is the number of digits left to show. For 2340678 with "{0:#,,.##}M" the
    // scale drops from 7 to 1, 3 digits are kept, and the result is 2.34M.
    KeepDigits(n, n.scale + layout.decimals);

    std::string integer;
    std::string fraction;
    // Stripped zeros are put back here: digits "12" with scale 4 give 1200. In the next loop a
    // negative scale supplies the zeros after the point, so "5" with scale -1 gives the fraction
    // 05.
    for (int i = 0; i < n.scale; ++i) integer += i < static_cast<int>(n.digits.size()) ? n.digits[i] : '0';
    for (int i = n.scale; i < static_cast<int>(n.digits.size()); ++i) fraction += i < 0 ? '0' : n.digits[i];
    if (integer.empty() && layout.integerZero) integer = "0";
    if (layout.grouping) integer = Grouped(integer);

    // A value that rounds to zero shows no sign.
    std::string text = n.negative && !n.digits.empty() ? "-" : "";
    text += integer;
    if (!fraction.empty()) text += decimalSeparator + fraction;
    return text + layout.suffix;
}

std::string NumberFormatter::DefaultFloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";

    // The fewest significant digits that read back as the same float.
    char buffer[64];
    // Nine significant digits are enough to identify any float, so the loop leaves a matching text
    // in the buffer at the latest on its last pass.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    std::string text(buffer);
    size_t e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    std::string mantissa = text.substr(0, e);
    bool negative = mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    std::string digits = mantissa.substr(0, 1) + (mantissa.size() > 2 ? mantissa.substr(2) : "");

    std::string out = negative ? "-" : "";
    // Exponents from -5 to 14 are written out in full; 0.00001 stays plain, while 1e15 becomes
    // 1E+15.
    if (exponent >= 15 || exponent < -5) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += decimalSeparator + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + exp;
    }
    int point = exponent + 1;  // digits before the point
    if (point <= 0) return out + "0" + decimalSeparator + std::string(-point, '0') + digits;
    // No fraction remains, so the missing places are filled with zeros: 1500 has digits "15" and
    // point 4, which adds two.
    if (point >= static_cast<int>(digits.size()))
        return out + digits + std::string(point - digits.size(), '0');
    return out + digits.substr(0, point) + decimalSeparator + digits.substr(point);
}
