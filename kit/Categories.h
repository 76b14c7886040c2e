// Settings categories of PrefsManager.
#pragma once

#include <cstdint>
#include <string>

namespace Vek {

// What a setting belongs to; only its name is ever stored (as the key of a setting without sub-key).
enum class Categories : int32_t {
    DailyGoal = 0,
    Level = 1,
    DailyLevel = 2,
    Settings = 3,
    ToggleButton = 4,
    Date = 5,
};

// The enumerator's name ("Level"); a value outside the enumeration gives its number ("7").
inline std::string CategoryName(Categories category) {
    switch (category) {
        case Categories::DailyGoal:
            return "DailyGoal";
        case Categories::Level:
            return "Level";
        case Categories::DailyLevel:
            return "DailyLevel";
        case Categories::Settings:
            return "Settings";
        case Categories::ToggleButton:
            return "ToggleButton";
        case Categories::Date:
            return "Date";
    }
    return std::to_string(static_cast<int32_t>(category));
}

}  // namespace Vek
