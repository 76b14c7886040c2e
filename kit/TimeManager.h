// Waits counted frame by frame (or fixed step by fixed step) in scaled time, run on the shared runner so
// a routine anywhere can pause on them:
//
//   co_await TimeManager::Wait(0.25f);
#pragma once

#include "platform/core/Routine.h"

namespace Vek {

class TimeManager {
  public:
    TimeManager() = delete;

    // Starts WaitRoutine on the shared runner. With 0 seconds or less the handle is already finished,
    // so a routine awaiting it goes on without losing a frame.
    static Coroutine Wait(float seconds);
    // Starts WaitFixedDeltaRoutine on the shared runner.
    static Coroutine WaitFixed(float seconds);
    // Waits frames until their scaled delta times add up to seconds; never ends while the time scale is 0.
    static Routine WaitRoutine(float seconds);
    // Waits fixed steps until their lengths add up to seconds.
    static Routine WaitFixedDeltaRoutine(float seconds);
};

}  // namespace Vek
