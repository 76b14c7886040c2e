// A gauge: after a delay its pointer swings from 90 degrees towards the angle of a score between a minimum
// and a maximum (maxRotation degrees for a full score), while a text counts to the score's percentage.
#pragma once

#include "kit/Easing.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

class PercentagePointer : public Behaviour {
  public:
    // The pointer.
    Ref<Transform> pointerTransform;
    // Counts to the percentage; must hold a plain number before the first call.
    Ref<Text> textComponent;
    // Degrees the pointer turns for a full score.
    float maxRotation = 0.0f;
    // Seconds of the swing and the count.
    float lerpDuration = 0.0f;
    // Seconds before the animation.
    float delay = 0.0f;
    // Curve of the count.
    Vek::Tween::Easing::Type easingType = Vek::Tween::Easing::Type::Linear;

    float minScore = 0.0f;
    float maxScore = 0.0f;
    float currentScore = 0.0f;

    // The score range; max must differ from min.
    void SetScores(float min, float max);
    // Stores the final score and starts the swing and the count.
    void UpdatePointer(float score);
    Routine MovePointerAndUpdateText();

    void Fields(FieldVisitor& v) override;
};
