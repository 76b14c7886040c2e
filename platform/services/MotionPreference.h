// Whether the device asks for less motion (the browser's prefers-reduced-motion). The browser backend
// installs its reading; elsewhere there is none and the answer is no.
#pragma once

#include <functional>

class MotionPreference {
  public:
    static bool PrefersReduced() { return reading_ && reading_(); }
    static void Install(std::function<bool()> reading) { reading_ = std::move(reading); }

  private:
    static inline std::function<bool()> reading_;
};
