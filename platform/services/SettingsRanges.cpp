/*
 * Keeps a process-wide table of inclusive ranges by key and words the reason when a stored number
 * falls outside its range.
 */
#include "platform/services/SettingsRanges.h"

#include <cmath>
#include <locale>
#include <map>
#include <sstream>
#include <utility>

namespace {
std::map<std::string, std::pair<double, double>>& Ranges() {
    static std::map<std::string, std::pair<double, double>> ranges;
    return ranges;
}

// Whole numbers in full (a level), others short (a balance).
std::string Number(double n) {
    // The size check comes first so the cast cannot overflow: 7.0 gives "7", while 0.5 and 1e30 go
    // through the stream. The classic locale there keeps a decimal point whatever the global
    // locale.
    if (std::abs(n) < 1e15 && n == std::floor(n)) return std::to_string(static_cast<long long>(n));
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << n;
    return out.str();
}
}  // namespace

void SettingsRanges::Set(const std::string& key, double min, double max) {
    Ranges()[key] = {min, max};
}

void SettingsRanges::Clear() {
    Ranges().clear();
}

std::string SettingsRanges::Refusal(const std::string& key, const SettingsValue& value) {
    double n = 0;
    if (const auto* i = std::get_if<int32_t>(&value))
        n = *i;
    else if (const auto* f = std::get_if<float>(&value))
        n = *f;
    else
        return "";
    auto range = Ranges().find(key);
    // A key without a range accepts any number, NaN included.
    if (range == Ranges().end()) return "";
    const auto [min, max] = range->second;
    // Written so that NaN, which compares false, is refused.
    if (n >= min && n <= max) return "";
    return Number(n) + " is outside " + Number(min) + " to " + Number(max);
}
