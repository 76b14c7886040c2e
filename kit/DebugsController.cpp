#include "kit/DebugsController.h"

#include "platform/core/Log.h"

namespace Vek::DebugController {

std::string DebugsController::Tag(const std::string& typeName) {
    std::string tag = typeName;
    // Class names are ASCII; a locale-aware upper-casing would make the tag depend on the device.
    for (char& c : tag)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return "[" + tag + "] ";
}

std::string DebugsController::FormatLine(const std::string& typeName, const std::string& message) {
    return Tag(typeName) + message;
}

void DebugsController::Write(const std::string& tag, const std::string& message, DebugType type) {
    switch (type) {
        case DebugType::Normal:
        case DebugType::Warning:
        case DebugType::Error:
            Debug::Log(tag + message);
            return;
    }
}

}  // namespace Vek::DebugController
