/*
 * Turns a score into a clamped percentage and drives a needle and a counting text from it in one
 * coroutine. SetScores has to come before UpdatePointer, because the width of the range is used as
 * a divisor once the delay is over. The text runs on its own tween, while the needle is stepped
 * here by fixed updates.
 */
#include "economy/PercentagePointer.h"

#include <algorithm>

#include "kit/AnimateUI.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(PercentagePointer);

void PercentagePointer::SetScores(float min, float max) {
    minScore = min;
    maxScore = max;
}

void PercentagePointer::UpdatePointer(float score) {
    currentScore = score;
    StartCoroutine(MovePointerAndUpdateText());
}

Routine PercentagePointer::MovePointerAndUpdateText() {
    co_await WaitForSeconds{delay};
    // With a range of 50 to 250, a score of 100 gives 100 / 200 * 50 = 25 percent; scores outside
    // the range stop at 0 or 100.
    const float p = std::clamp(100.0f / (maxScore - minScore) * (currentScore - minScore), 0.0f, 100.0f);
    const float start = pointerTransform ? pointerTransform->eulerAngles().z : 0.0f;
    // The negative divisor makes the angle fall as the score grows: from a start of 90 with
    // maxRotation 180, 50 percent ends at 90 - 90 = 0.
    const float r = start + p * (maxRotation / -100.0f);
    if (textComponent)
        Vek::Tween::UI::AnimateUI::FillPercentage(textComponent.Get(), p, lerpDuration, easingType);
    for (float t = 0.0f; t < lerpDuration; t += Time::fixedDeltaTime) {
        const float k = std::clamp(t / lerpDuration, 0.0f, 1.0f);
        if (pointerTransform) pointerTransform->SetEulerAngles({0.0f, 0.0f, 90.0f + k * (r - 90.0f)});
        co_await WaitForFixedUpdate{};
    }
    // The fixed steps stop short of the end; land on the score's angle.
    if (pointerTransform) pointerTransform->SetEulerAngles({0.0f, 0.0f, r});
}

void PercentagePointer::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("pointerTransform", pointerTransform);
    v("textComponent", textComponent);
    v("maxRotation", maxRotation);
    v("lerpDuration", lerpDuration);
    v("delay", delay);
    v("easingType", easingType);
}
