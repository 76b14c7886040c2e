/*
 * Moves a number over time with one coroutine per tween. To fills a shared state, counts it in
 * activeTweens and starts Run, which wakes each frame, adds the scaled delta time, shapes the
 * progress with EaseValue and passes the result to the setter. Handles and the coroutine share
 * that state, so SetEase and Kill act on a tween already running. However a tween ends, the count
 * drops through Deactivate.
 */
#include "platform/core/FloatTween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

struct FloatTweenState {
    float from = 0, to = 0, duration = 0;
    Ease ease = Ease::Linear;
    std::function<void(float)> setter;
    std::shared_ptr<ObjectLife> targetLife;
    float elapsed = 0;
    // While true, this state accounts for one unit of activeTweens; clear it only through
    // Deactivate.
    bool active = true;
    std::shared_ptr<RoutineState> routine;
};

namespace {
int activeTweens = 0;

// Several endings can reach the same state, such as Kill followed by the guard's destructor; the
// early return keeps the count from dropping twice.
void Deactivate(FloatTweenState& s) {
    if (!s.active) return;
    s.active = false;
    --activeTweens;
}

// Lives in the routine's frame, so a tween whose routine is thrown away (scene reset) stops counting.
struct ActiveGuard {
    std::shared_ptr<FloatTweenState> state;
    ~ActiveGuard() { Deactivate(*state); }
};

// Taking the pointer by value keeps the state alive in the coroutine frame even when the caller
// drops its handle.
Routine Run(std::shared_ptr<FloatTweenState> s) {
    ActiveGuard guard{s};
    while (s->active) {
        co_await NextFrame{};
        // Checked again because Kill may have run during the wait.
        if (!s->active) break;
        if (s->targetLife && !s->targetLife->alive) break;
        s->elapsed += Time::deltaTime;
        float t = s->duration > 0 ? std::min(s->elapsed / s->duration, 1.0f) : 1.0f;
        // The last step uses the end value itself, free of rounding. Before that, from 1 to 0.5
        // over 0.3 s with OutQuad, 0.1 s gives t = 1/3, eased 5/9, value about 0.72. The lerp is
        // unclamped because the Back curves leave [0, 1].
        float value = t >= 1.0f ? s->to : Mathf::LerpUnclamped(s->from, s->to, EaseValue(s->ease, t));
        // Cleared before the final call, so the setter already sees the tween as inactive and a
        // Kill from inside it does nothing.
        if (t >= 1.0f) Deactivate(*s);
        s->setter(value);
    }
}

}  // namespace

float EaseValue(Ease ease, float t) {
    const float pi = Mathf::PI;
    const float back = 1.70158f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * pi / 2);
        case Ease::OutSine:
            return std::sin(t * pi / 2);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InExpo:
            // The formula alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to
            // 0.
            return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InBack:
            // Dips below 0 before rising: t = 0.5 gives about -0.088.
            return (back + 1) * t * t * t - back * t * t;
        case Ease::OutBack:
            return 1 + (back + 1) * std::pow(t - 1, 3.0f) + back * std::pow(t - 1, 2.0f);
        case Ease::InOutBack: {
            const float c = back * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
    }
    return t;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

void TweenHandle::Kill() {
    if (!state_ || !state_->active) return;
    Deactivate(*state_);
    RoutineScheduler::Stop(state_->routine);
}

bool TweenHandle::IsActive() const {
    return state_ && state_->active;
}

TweenHandle FloatTween::To(float from, float to, float duration, std::function<void(float)> setter,
                           const Object* target) {
    auto s = std::make_shared<FloatTweenState>();
    s->from = from;
    s->to = to;
    s->duration = duration;
    // Calling an empty std::function throws, so a missing setter becomes one that does nothing.
    s->setter = setter ? std::move(setter) : [](float) {};
    if (target) s->targetLife = target->Life();
    ++activeTweens;
    s->routine = RoutineScheduler::Start(Run(s), nullptr).State();
    return TweenHandle(s);
}

int FloatTween::ActiveCount() {
    return activeTweens;
}
