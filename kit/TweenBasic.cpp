/*
 * Starts one configured transform tween for each press of a key and logs the two ways its end is
 * announced. Update polls the key, chooses between two ways of starting the tween, and follows
 * both the callback handed to it and the completion event of the returned task.
 */
#include "kit/TweenBasic.h"

#include "kit/Animate.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT_NAMED(Vek::Tween::TweenBasic, "Vek.Tween.TweenBasic");

namespace Vek::Tween {

void TweenBasic::AnimationCallback() {
    Debug::Log("End Callback");
}

void TweenBasic::AnimationOnCompleteEvent() {
    Debug::Log("Completed Animation Event");
}

void TweenBasic::Update() {
    if (!Input::GetKeyDown(keyCode)) return;
    // The tween may outlive this component; its calls back reach it only while it exists.
    const Ref<TweenBasic> self(this);
    Callback callback = [self] {
        if (self) self->AnimationCallback();
    };
    // Only the chosen branch is evaluated, so the callback is moved once. Without a start value
    // the tween runs in speed mode: a move of 10 units with duration 5 takes 2 seconds, while the
    // other branch would take 5.
    const std::shared_ptr<Task> task =
        fromCurrentTransform ? Animate::Transform(objectToAnimate.Get(), animationType, to, duration, easing,
                                                  Mode::Speed, std::move(callback))
                             : Animate::Transform(objectToAnimate.Get(), animationType, from, to, duration,
                                                  easing, std::move(callback));
    task->OnComplete.AddListener([self] {
        if (self) self->AnimationOnCompleteEvent();
    });
}

void TweenBasic::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("objectToAnimate", objectToAnimate);
    v("animationType", animationType);
    v("easing", easing);
    v("fromCurrentTransform", fromCurrentTransform);
    v("from", from);
    v("to", to);
    v("duration", duration);
    v("keyCode", keyCode);
}

}  // namespace Vek::Tween
