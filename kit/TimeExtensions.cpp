#include "kit/TimeExtensions.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace Vek {

namespace {

// Float to int without the undefined behaviour of an out-of-range conversion: saturates, NaN gives 0.
int ToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// At least two digits, the sign in front of them ("05", "-05", "123").
std::string TwoDigits(int value) {
    const long long magnitude = std::llabs(static_cast<long long>(value));
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::string TimeExtensions::ToHMS(float seconds, bool showMinutesWhenZero) {
    const int minutes = ToInt(std::floor(seconds / 60.0f));
    // In single precision: 75.2 leaves 15.2000008, which rounds up to 16.
    const int rest = ToInt(std::ceil(seconds - static_cast<float>(minutes) * 60.0f));
    std::string text;
    if (minutes != 0 || showMinutesWhenZero) text = TwoDigits(minutes) + "m ";
    return text + TwoDigits(rest) + "s";
}

}  // namespace Vek
