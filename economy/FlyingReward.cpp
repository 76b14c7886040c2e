/*
 * Moves a coin in two tweens, where the end of the scatter starts the flight and the end of the
 * flight hides and destroys the coin. Each callback checks that the coin still exists, as it may
 * be gone before its tween ends.
 */
#include "economy/FlyingReward.h"

#include "device/MotionSettings.h"
#include "kit/Animate.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(FlyingReward);

namespace {

// A uniform point inside the unit circle.
Vector2 InsideUnitCircle() {
    // Draws points in the enclosing square until one falls inside the circle, which keeps the
    // spread even: (0.9, 0.9) has squared length 1.62 and is drawn again, (0.6, 0.5) has 0.61 and
    // is kept.
    while (true) {
        Vector2 p{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

}  // namespace

void FlyingReward::RewardSpawn(RectTransform* target) {
    targetTransform = target;
    if (!thisTransform) return;
    Vector3 p = thisTransform->position();
    Vector2 o = InsideUnitCircle();
    // With x at 100, a radius of 50 and an offset of -0.4, the coin scatters to x = 80.
    Vector3 scatter{p.x + o.x * explosionRadius, p.y + o.y * explosionRadius, 0.0f};
    Ref<FlyingReward> self = this;
    // With reduced motion the coin goes straight to its target.
    if (MotionSettings::Reduced()) {
        explosionDuration = 0.0f;
        movingDuration = 0.0f;
    }
    Vek::Tween::Animate::Move(thisTransform.Get(), scatter, explosionDuration, explosionEasing,
                              Vek::Tween::Mode::Time, [self] {
                                  if (self) self->FlyTowardsTarget();
                              });
}

void FlyingReward::FlyTowardsTarget() {
    // A duration of 0.5 becomes 0.3 to 0.7, so coins of one burst arrive apart. Reduced motion
    // skips this to keep the zero set in RewardSpawn. The field itself changes, which suits a coin
    // that is a fresh copy for each flight.
    if (!MotionSettings::Reduced()) movingDuration += Random::Range(-0.2f, 0.2f);
    if (!thisTransform) return;
    // Without a target the coin lands where it is.
    Vector3 to = targetTransform ? targetTransform->position() : thisTransform->position();
    Ref<FlyingReward> self = this;
    Vek::Tween::Animate::Move(thisTransform.Get(), to, movingDuration, movingEasing, Vek::Tween::Mode::Time,
                              [self] {
                                  if (!self) return;
                                  if (self->rewardImage) self->rewardImage->SetEnabled(false);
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
