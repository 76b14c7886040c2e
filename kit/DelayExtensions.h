// Awaitable pauses of scaled game time for Async routines:
//
//   Async ClearMatch() { co_await DelayExtensions::Seconds(delayBeforeMatchFeedback); ... }
//
// Each call starts its pause at once. The span is rounded to the nearest millisecond (0.4 ms is no pause
// at all), runs out in the update phase of a frame, stops while the time scale is 0 and cannot be
// cancelled; a negative span fails with ArgumentOutOfRangeError in the awaiting caller.
#pragma once

#include "platform/core/Async.h"

namespace Vek {

class DelayExtensions {
  public:
    DelayExtensions() = delete;

    // A pause of value seconds.
    static ::Delay Seconds(float value) { return FromSeconds(static_cast<double>(value)); }
    static ::Delay Seconds(int value) { return FromSeconds(static_cast<double>(value)); }
    // A pause of value minutes.
    static ::Delay Minutes(float value) { return FromSeconds(static_cast<double>(value) * 60.0); }
    static ::Delay Minutes(int value) { return FromSeconds(static_cast<double>(value) * 60.0); }
    // A pause of value milliseconds.
    static ::Delay Milliseconds(float value) { return FromSeconds(static_cast<double>(value) / 1000.0); }
    static ::Delay Milliseconds(int value) { return FromSeconds(static_cast<double>(value) / 1000.0); }

  private:
    // Delay itself rounds the span to whole milliseconds and rejects a negative one.
    static ::Delay FromSeconds(double seconds) { return ::Delay(seconds); }
};

}  // namespace Vek
