// One flying coin: it scatters from where it was created, then flies to a target rectangle (the coin
// icon), hides and is destroyed 2 seconds later.
#pragma once

#include "kit/Easing.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class FlyingReward : public Behaviour {
  public:
    // Radius of the initial scatter, in world units.
    float explosionRadius = 0.0f;
    // Seconds of the scatter.
    float explosionDuration = 0.0f;
    // Curve of the scatter.
    Vek::Tween::Easing::Type explosionEasing = Vek::Tween::Easing::Type::Linear;
    // Seconds of the flight to the target; each flight varies it by up to 0.2 s either way.
    float movingDuration = 0.0f;
    // Curve of the flight.
    Vek::Tween::Easing::Type movingEasing = Vek::Tween::Easing::Type::Linear;
    // The coin's rect transform.
    Ref<RectTransform> thisTransform;
    // The coin's image, hidden on arrival.
    Ref<Image> rewardImage;
    // Where the coin flies to.
    Ref<RectTransform> targetTransform;

    // Starts the flight to target: a scatter to a random point within explosionRadius, then
    // FlyTowardsTarget.
    void RewardSpawn(RectTransform* target);
    // The second leg: to the target's position of this moment; then hide, and go 2 seconds later.
    void FlyTowardsTarget();

    void Fields(FieldVisitor& v) override;
};
