// Which kind of device the game runs on. Each backend sets it at start-up; tests set the one they play
// (some defaults depend on it, such as haptics being on by default only on the iPhone).
#pragma once

#include <cstdint>

enum class DevicePlatform : int32_t { Headless = 0, Desktop = 1, Web = 2, Android = 3, IPhone = 4 };

class RunningPlatform {
  public:
    // The platform of this run.
    static inline DevicePlatform current = DevicePlatform::Headless;
    // True on the iPhone platform.
    static bool IsIPhone() { return current == DevicePlatform::IPhone; }
};
