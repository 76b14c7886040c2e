/*
 * Shows a taken band's copy in its colour and runs the timed end of its match. Setup supplies the
 * data that the later burst takes its colour from, so it comes before PlayMatchAnimation. The
 * routine then ends in a fixed order: haptic, burst, event, destruction.
 */
#include "puzzle/HangingElastic.h"

#include "device/HapticManager.h"
#include "kit/AnimatorExtensions.h"
#include "kit/DelayExtensions.h"
#include "platform/Engine.h"
#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"
#include "puzzle/GameEventsProvider.h"

REGISTER_COMPONENT(HangingElastic);

void HangingElastic::Setup(ElasticData* newData) {
    data = newData;
    // Null data clears the material instead of keeping the previous colour's.
    if (meshRenderer) meshRenderer->SetMaterial(newData ? newData->elasticMaterial.TryGet() : nullptr);
}

void HangingElastic::PlayMatchAnimation() {
    MatchRoutine();
}

Async HangingElastic::MatchRoutine() {
    // The routine outlives nothing: a copy destroyed during the pause (its scene unloaded) just stops.
    Ref<HangingElastic> self(this);
    if (anim) Vek::AnimatorExtensions::ResetAndSetTrigger(*anim, matchTrigger);
    co_await Vek::DelayExtensions::Seconds(matchAnimationDuration);
    if (!self) co_return;
    HapticManager::Heavy();
    // The burst reads the copy's position, so it is spawned while the copy still exists; without
    // data it is white.
    Feedback::Spawn(particlesMatchFeedback, transform()->position(), data ? data->color : Color::white());
    if (GameEventsProvider* events = GameEventsProvider::Instance.TryGet())
        events->HangingElasticFinishedMatchAnimation(this);
    // Listeners of the event run inside the call above and may have destroyed this copy, hence the
    // second check.
    if (self) Destroy(gameObject());
}

void HangingElastic::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("data", data);
    v("meshRenderer", meshRenderer);
    v("anim", anim);
    v("matchTrigger", matchTrigger);
    v("matchAnimationDuration", matchAnimationDuration);
    v("particlesMatchFeedback", particlesMatchFeedback);
}
