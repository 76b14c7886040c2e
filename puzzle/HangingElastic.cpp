/*
 * Moves a copy from its band to its nail and later takes it through its match. FlyFrom prepares
 * the flight, Update advances it frame by frame and HangOn may redirect it midway; a set
 * flyTarget_ is what marks the copy as flying. The match runs as a coroutine that waits out the
 * animation, announces the end and then destroys the object.
 */
#include "puzzle/HangingElastic.h"

#include <algorithm>

#include "device/HapticManager.h"
#include "device/SoundManager.h"
#include "kit/AnimatorExtensions.h"
#include "kit/DelayExtensions.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/ColourSymbol.h"
#include "puzzle/GameEventsProvider.h"

REGISTER_COMPONENT(HangingElastic);

namespace {
// The middle of the hanging loop, below the nail, just in front of the band.
constexpr Vector3 SymbolOffset{0, -0.64f, 0.15f};
}  // namespace

void HangingElastic::Setup(ElasticData* newData) {
    data = newData;
    if (meshRenderer) meshRenderer->SetMaterial(newData ? newData->elasticMaterial.TryGet() : nullptr);
    ColourSymbol::Show(symbolLabel, gameObject(), SymbolOffset, newData, true);
}

void HangingElastic::FlyFrom(Vector3 start, Transform* nail, float waitSeconds) {
    flyStart_ = start;
    flown_ = 0.0f;
    flyTarget_ = nail;
    if (flyDuration <= 0.0f || !nail) {
        flyTarget_ = nullptr;
        if (nail) transform()->SetPosition(nail->position());
        SoundManager::Play(GameSound::Landing);
        return;
    }
    transform()->SetPosition(start);
    // Held, the animator leaves the copy at its template's scale (none) until its appearance starts.
    waitLeft_ = std::clamp(waitSeconds, 0.0f, 0.5f * flyDuration);
    // The wait is taken out of the flight, not added to it: with flyDuration 0.4 and a wait of
    // 0.3, the clamp leaves 0.2 waiting and 0.2 flying. At least half of flyDuration remains, so
    // Update never divides by zero.
    flightSeconds_ = flyDuration - waitLeft_;
    if (waitLeft_ > 0.0f && anim) anim->SetEnabled(false);
}

void HangingElastic::HangOn(Transform* nail) {
    if (!nail) return;
    if (flyTarget_) {
        // Update reads the target's position every frame, so the copy bends towards the new nail
        // and still lands on time.
        flyTarget_ = nail;
        return;
    }
    transform()->SetPosition(nail->position());
}

void HangingElastic::Update() {
    Transform* target = flyTarget_.TryGet();
    if (!target) return;
    float step = Time::deltaTime;
    if (waitLeft_ > 0.0f) {
        const float waited = std::min(waitLeft_, step);
        waitLeft_ -= waited;
        // The rest of the frame goes into the flight: 0.01 s of wait left in a 0.03 s frame gives
        // 0.02 s flown.
        step -= waited;
        if (waitLeft_ > 0.0f) return;
        if (anim) anim->SetEnabled(true);
    }
    flown_ += step;
    const float t = std::min(1.0f, flown_ / flightSeconds_);
    // Quick at first, settling onto the nail.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    transform()->SetPosition(Vector3::Lerp(flyStart_, target->position(), eased));
    if (t >= 1.0f) {
        // Ends the flight, so later frames return early and HangOn places the copy directly.
        flyTarget_ = nullptr;
        SoundManager::Play(GameSound::Landing);
    }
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
    SoundManager::Play(GameSound::Clear);
    Feedback::Spawn(particlesMatchFeedback, transform()->position(), data ? data->color : Color::white());
    // Announced while the copy still exists, because listeners receive a pointer to it.
    if (GameEventsProvider* events = GameEventsProvider::Instance.TryGet())
        events->HangingElasticFinishedMatchAnimation(this);
    // The listeners have run by now and may have destroyed the copy, so it is checked again.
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
    v("flyDuration", flyDuration);
}
