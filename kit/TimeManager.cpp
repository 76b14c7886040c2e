/*
 * Waits by adding up frame or fixed-step lengths in routines run by StaticCoroutine.
 */
#include "kit/TimeManager.h"

#include "kit/StaticCoroutine.h"
#include "platform/core/Time.h"

namespace Vek {

Coroutine TimeManager::Wait(float seconds) {
    return StaticCoroutine::Start(WaitRoutine(seconds));
}

Coroutine TimeManager::WaitFixed(float seconds) {
    return StaticCoroutine::Start(WaitFixedDeltaRoutine(seconds));
}

Routine TimeManager::WaitRoutine(float seconds) {
    float t = 0.0f;
    // Only whole frames count: 0.25 seconds at 0.1 per frame ends on the third frame, with t near
    // 0.3.
    while (t < seconds) {
        co_await NextFrame{};
        t += Time::deltaTime;
    }
}

Routine TimeManager::WaitFixedDeltaRoutine(float seconds) {
    float t = 0.0f;
    while (t < seconds) {
        co_await WaitForFixedUpdate{};
        t += Time::fixedDeltaTime;
    }
}

}  // namespace Vek
