// Float tweens: a value carried from a start to an end over a duration of scaled game time, handed to a
// setter once per frame (in the update phase). Used where a component animates one number, such as a
// band's thickness.
//
//   TweenHandle t = FloatTween::To(1.0f, 0.5f, 0.3f, [this](float v) { SetSize(v); }).SetEase(Ease::OutQuad);
//   t.Kill();  // stops where it is; the end value is not applied
#pragma once

#include <functional>
#include <memory>

#include "platform/core/Object.h"

// Easing kinds of a float tween; stored as integers in content, so the values never change.
enum class Ease : int {
    Linear = 0,
    InSine = 1,
    OutSine = 2,
    InOutSine = 3,
    InQuad = 4,
    OutQuad = 5,
    InOutQuad = 6,
    InCubic = 7,
    OutCubic = 8,
    InOutCubic = 9,
    InQuart = 10,
    OutQuart = 11,
    InOutQuart = 12,
    InExpo = 13,
    OutExpo = 14,
    InOutExpo = 15,
    InBack = 16,
    OutBack = 17,
    InOutBack = 18,
};

// The eased progress for a linear progress t in [0, 1]; an unknown kind eases linearly.
float EaseValue(Ease ease, float t);

struct FloatTweenState;

// Handle to a started float tween; copies refer to the same tween. An empty handle is inactive.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<FloatTweenState> s) : state_(std::move(s)) {}

    // Sets the easing; takes effect from the next applied value.
    TweenHandle& SetEase(Ease ease);
    // Stops the tween where it is, without applying the end value and without further setter calls.
    void Kill();
    // True while the tween has values left to apply.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenHandle& o) const { return state_ == o.state_; }

  private:
    std::shared_ptr<FloatTweenState> state_;
};

class FloatTween {
  public:
    // Starts a tween from `from` to `to` over `duration` seconds of scaled time. From the next frame on
    // the setter receives one value per frame, the last being exactly `to`; a duration of 0 or less
    // applies `to` on the next frame. With a target, the tween stops silently once the target is
    // destroyed, so the setter never reaches a dead object.
    static TweenHandle To(float from, float to, float duration, std::function<void(float)> setter,
                          const Object* target = nullptr);
    // Tweens started and not yet finished or killed.
    static int ActiveCount();
};
