// A test bench for one transform tween: a press of its key starts it, and its end is written to the log
// ("End Callback" from the tween's callback, then "Completed Animation Event" from the task).
#pragma once

#include "kit/AnimationType.h"
#include "kit/Easing.h"
#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"

class Transform;

namespace Vek::Tween {

class TweenBasic : public Behaviour {
  public:
    // Target.
    Ref<::Transform> objectToAnimate;
    // Which property.
    AnimationType::Transform animationType = AnimationType::Transform::Move;
    Easing::Type easing = Easing::Type::Linear;
    // Start from the target's current value instead of `from`; duration is then a speed in units per
    // second.
    bool fromCurrentTransform = false;
    Vector3 from;
    Vector3 to;
    // Seconds, or units per second with fromCurrentTransform.
    float duration = 0.0f;
    // A press starts the tween.
    KeyCode keyCode = KeyCode::None;

    // The tween's callback: logs "End Callback".
    void AnimationCallback();
    // Listener of the task's OnComplete: logs "Completed Animation Event".
    void AnimationOnCompleteEvent();

    void Update() override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace Vek::Tween
