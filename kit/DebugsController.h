// The debug channel of gameplay code: one information-log line per call, tagged with the sender's class.
//
//   DebugsController::Send(this, "Called LevelCompleted", DebugType::Normal);
//   // [LEVELMANAGER] Called LevelCompleted
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace Vek::DebugController {

// How serious a line is; every level is written the same way, to the plain information log.
enum class DebugType : int32_t { Normal = 0, Warning = 1, Error = 2 };

class DebugsController {
  public:
    DebugsController() = delete;

    // Writes "[" + the upper-cased full name of class T + "] " + message for Normal, Warning and Error,
    // nothing for any other value. T is the sender's static class (namespace-qualified,
    // "Vek.InputController", when registered so); the sender must not be null (NullReferenceError).
    // The line is put together only when some log sink takes information lines; the tag once per class.
    template <class T>
    static void Send(const T* sender, const std::string& message, DebugType type) {
        if (!sender) ThrowNullReference();
        if (!Debug::Wants(LogLevel::Info)) return;
        static const std::string tag = Tag(TypeRegistry::NameOf(typeid(T)));
        Write(tag, message, type);
    }

    // The line Send writes for a sender of that type name.
    static std::string FormatLine(const std::string& typeName, const std::string& message);
    // "[" + the upper-cased type name + "] ".
    static std::string Tag(const std::string& typeName);

  private:
    static void Write(const std::string& tag, const std::string& message, DebugType type);
};

}  // namespace Vek::DebugController
