// The page's prefers-reduced-motion media query, read each time it is asked (the player may change it).
#pragma once

class WebMotionPreference {
  public:
    static bool Reduced();
};
