// Time labels for the player.
#pragma once

#include <string>

namespace Vek {

class TimeExtensions {
  public:
    TimeExtensions() = delete;

    // "01m 16s" for 75.2 seconds; the seconds are rounded up and the minutes are left out while they are 0
    // unless showMinutesWhenZero is true ("05s" or "00m 05s").
    static std::string ToHMS(float seconds, bool showMinutesWhenZero = false);
};

}  // namespace Vek
