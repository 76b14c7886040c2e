// One configured transform tween of a TweenAnimator: which transform, which property, the values, the
// curve and how long to wait before it starts.
#pragma once

#include <memory>

#include "kit/AnimationType.h"
#include "kit/Easing.h"
#include "kit/Task.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class FieldVisitor;
class Transform;

namespace Vek::Tween {

class TransformAnimation {
  public:
    // What is animated.
    Ref<::Transform> element;
    // Seconds.
    float duration = 0.0f;
    // Which property.
    AnimationType::Transform animationType = AnimationType::Transform::Move;
    Vector3 from;
    Vector3 to;
    Easing::Type easing = Easing::Type::Linear;
    // Seconds of scaled game time, counted frame by frame, before the tween starts.
    float delay = 0.0f;

    // A task that waits for the delay, then starts the tween (which runs on as its own task). Stopping it
    // during the delay cancels the tween; stopping it later has no effect on the tween.
    std::shared_ptr<Task> Play() const;
    // The routine behind Play: waits delay seconds, then starts the tween. The entry is copied, so the
    // routine does not depend on the record staying where it is.
    Routine PlayWithDelay(float delay) const;

    void Fields(FieldVisitor& v);
};

}  // namespace Vek::Tween
