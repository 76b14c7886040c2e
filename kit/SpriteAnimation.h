// One configured sprite-colour tween of a TweenAnimator.
#pragma once

#include <memory>

#include "kit/Easing.h"
#include "kit/Task.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class FieldVisitor;
class SpriteRenderer;

namespace Vek::Tween {

class SpriteAnimation {
  public:
    // What is recoloured.
    Ref<SpriteRenderer> element;
    // Seconds.
    float duration = 0.0f;
    Color from;
    Color to;
    Easing::Type easing = Easing::Type::Linear;
    // Seconds of scaled game time, counted frame by frame, before the tween starts.
    float delay = 0.0f;

    // A task that waits for the delay, then starts the colour tween (which runs on as its own task).
    std::shared_ptr<Task> Play() const;
    // The routine behind Play: waits delay seconds, then starts the tween; the entry is copied.
    Routine PlayWithDelay(float delay) const;

    void Fields(FieldVisitor& v);
};

}  // namespace Vek::Tween
