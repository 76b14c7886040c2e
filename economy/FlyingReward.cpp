/*
 * Moves a coin in two chained tweens. RewardSpawn stores the target and starts the scatter, whose
 * completion callback calls FlyTowardsTarget; that flight's callback hides the image and schedules
 * destruction. Both callbacks hold a Ref and test it, because the coin may be gone before a tween
 * ends.
 */
#include "economy/FlyingReward.h"

#include "kit/Animate.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"

REGISTER_COMPONENT(FlyingReward);

namespace {

// A uniform point inside the unit circle.
Vector2 InsideUnitCircle() {
    // Draws from the enclosing square and rejects the corners, which keeps the points uniform;
    // about 79% of draws (pi/4) are accepted, so the loop ends quickly.
    while (true) {
        Vector2 p{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

}  // namespace

void FlyingReward::RewardSpawn(RectTransform* target) {
    // Stored first because the second leg reads it only after the scatter has finished.
    targetTransform = target;
    if (!thisTransform) return;
    Vector3 p = thisTransform->position();
    Vector2 o = InsideUnitCircle();
    Vector3 scatter{p.x + o.x * explosionRadius, p.y + o.y * explosionRadius, 0.0f};
    Ref<FlyingReward> self = this;
    Vek::Tween::Animate::Move(thisTransform.Get(), scatter, explosionDuration, explosionEasing,
                              Vek::Tween::Mode::Time, [self] {
                                  if (self) self->FlyTowardsTarget();
                              });
}

void FlyingReward::FlyTowardsTarget() {
    movingDuration += Random::Range(-0.2f, 0.2f);
    if (!thisTransform) return;
    // Without a target the coin lands where it is.
    Vector3 to = targetTransform ? targetTransform->position() : thisTransform->position();
    Ref<FlyingReward> self = this;
    Vek::Tween::Animate::Move(thisTransform.Get(), to, movingDuration, movingEasing, Vek::Tween::Mode::Time,
                              [self] {
                                  if (!self) return;
                                  if (self->rewardImage) self->rewardImage->SetEnabled(false);
                                  // The object outlives the flight by two seconds, so the image is
                                  // switched off first to keep the coin from resting visibly on
                                  // the target.
                                  Destroy(self->gameObject(), 2.0f);
                              });
}

void FlyingReward::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("explosionRadius", explosionRadius);
    v("explosionDuration", explosionDuration);
    v("explosionEasing", explosionEasing);
    v("movingDuration", movingDuration);
    v("movingEasing", movingEasing);
    v("thisTransform", thisTransform);
    v("rewardImage", rewardImage);
}
