// The values a level catalogue keeps in the settings store; the enumerator's name is the sub-key.
#pragma once

#include <cstdint>
#include <string>

enum class DataType : int32_t {
    CurrentLevel = 0,
    ShownLevel = 1,
    HighestLevel = 2,
    UnlockAnimation = 3,
    CompletedAnimation = 4,
    CurrentStage = 5,
    TotalStages = 6,
};

// The enumerator's name ("CurrentLevel"), the sub-key its value is stored under.
inline std::string DataTypeName(DataType type) {
    switch (type) {
        case DataType::CurrentLevel:
            return "CurrentLevel";
        case DataType::ShownLevel:
            return "ShownLevel";
        case DataType::HighestLevel:
            return "HighestLevel";
        case DataType::UnlockAnimation:
            return "UnlockAnimation";
        case DataType::CompletedAnimation:
            return "CompletedAnimation";
        case DataType::CurrentStage:
            return "CurrentStage";
        case DataType::TotalStages:
            return "TotalStages";
    }
    return std::to_string(static_cast<int32_t>(type));
}
