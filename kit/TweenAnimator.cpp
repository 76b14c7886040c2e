/*
 * Starts the configured transform and sprite animations together, each group behind its own
 * switch, on a call to Play or a press of debugKey.
 */
#include "kit/TweenAnimator.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT_NAMED(Vek::Tween::TweenAnimator, "Vek.Tween.TweenAnimator");

namespace Vek::Tween {

void TweenAnimator::Play() {
    // The tasks are not kept: every entry runs on its own.
    if (hasTransformAnimations) {
        // Dropping the returned task is fine, as a started task keeps itself alive until its
        // routine ends.
        for (const TransformAnimation& entry : transformAnims) entry.Play();
    }
    if (hasSpriteAnimations) {
        for (const SpriteAnimation& entry : spriteAnims) entry.Play();
    }
}

void TweenAnimator::Update() {
    // Another press starts a further set and does not stop the earlier one.
    if (Input::GetKeyDown(debugKey)) Play();
}

void TweenAnimator::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("hasTransformAnimations", hasTransformAnimations);
    v("transformAnims", transformAnims);
    v("hasSpriteAnimations", hasSpriteAnimations);
    v("spriteAnims", spriteAnims);
    v("debugKey", debugKey);
}

}  // namespace Vek::Tween
