/*
 * Starts a configured sprite colour tween after a delay. Play wraps the routine from PlayWithDelay
 * in a Task, and that routine waits, then hands the settings to Animate.
 */
#include "kit/SpriteAnimation.h"

#include "kit/Animate.h"
#include "kit/TimeManager.h"
#include "platform/core/Reflection.h"
#include "platform/render/SpriteRenderer.h"

namespace Vek::Tween {

namespace {

// Takes the entry by value so the coroutine frame owns its copy; a reference could dangle across
// the wait.
Routine WaitThenAnimate(SpriteAnimation entry, float delay) {
    co_await TimeManager::Wait(delay);
    Animate::Sprite(entry.element.Get(), AnimationType::Sprite::Color, entry.from, entry.to, entry.duration,
                    entry.easing);
}

}  // namespace

std::shared_ptr<Task> SpriteAnimation::Play() const {
    return Task::Create(PlayWithDelay(delay), true, 0.0f);
}

Routine SpriteAnimation::PlayWithDelay(float delaySeconds) const {
    return WaitThenAnimate(*this, delaySeconds);
}

void SpriteAnimation::Fields(FieldVisitor& v) {
    v("element", element);
    v("duration", duration);
    v("from", from);
    v("to", to);
    v("easing", easing);
    v("delay", delay, Ranges::Seconds);
}

}  // namespace Vek::Tween
