/*
 * Plays one configured transform tween after a delay, as a Task whose routine waits on TimeManager
 * and then hands the values to Animate.
 */
#include "kit/TransformAnimation.h"

#include "kit/Animate.h"
#include "kit/TimeManager.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace Vek::Tween {

namespace {

// A free function taking the entry by value: a member coroutine would keep only a pointer to the
// record across the wait.
Routine WaitThenAnimate(TransformAnimation entry, float delay) {
    co_await TimeManager::Wait(delay);
    // The element is resolved only now, after the wait.
    Animate::Transform(entry.element.Get(), entry.animationType, entry.from, entry.to, entry.duration,
                       entry.easing);
}

}  // namespace

std::shared_ptr<Task> TransformAnimation::Play() const {
    return Task::Create(PlayWithDelay(delay), true, 0.0f);
}

Routine TransformAnimation::PlayWithDelay(float delaySeconds) const {
    return WaitThenAnimate(*this, delaySeconds);
}

void TransformAnimation::Fields(FieldVisitor& v) {
    v("element", element);
    v("duration", duration);
    v("animationType", animationType);
    v("from", from);
    v("to", to);
    v("easing", easing);
    v("delay", delay, Ranges::Seconds);
}

}  // namespace Vek::Tween
