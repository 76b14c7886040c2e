#include "puzzle/BasicElastic.h"

#include "device/HapticManager.h"
#include "device/SoundManager.h"
#include "kit/AnimatorExtensions.h"
#include "kit/Instantiator.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/ElasticLiftOff.h"
#include "puzzle/ElasticsController.h"
#include "puzzle/GameEventsProvider.h"

REGISTER_COMPONENT(BasicElastic);

namespace {
// The confirmation effect sits in front of the band, towards the viewer.
constexpr float YesFeedbackLift = 3.0f;
constexpr float TapHapticStrength = 1.2f;
constexpr float EffectLifetime = 2.0f;
}  // namespace

void BasicElastic::Awake() {
    for (const Ref<ElasticCollider>& segment : colliders)
        if (segment)
            segment->OnPlayerTouch.AddListener(
                Vek::Events::Listener<void(Vector3)>(this, &BasicElastic::Touched));
    // A colour wired before waking is applied here; without one the renderer keeps the material it
    // has.
    if (data) Setup(data.Get());
}

void BasicElastic::Setup(ElasticData* newData) {
    data = newData;
    if (meshRenderer) meshRenderer->SetMaterial(newData ? newData->elasticMaterial.TryGet() : nullptr);
}

void BasicElastic::Touched(Vector3 touchPoint) {
    if (IsBehindElastic()) {
        Refuse();
        return;
    }
    // The band stays on the board, but the tap is answered: a silent tap reads as a missed one.
    // The same test as the placement's, so a band the rack cannot place is never taken.
    if (ElasticsController* rack = ElasticsController::Instance.TryGet();
        rack && (rack->IsFull() || !rack->HasFreeSlot())) {
        Refuse();
        rack->ShowFull();
        return;
    }

    Feedback::Spawn(clearTouchFeedback, touchPoint, data ? data->color : Color::white());
    Vek::Instantiator::Create(yesTouchFeedback, touchPoint + Vector3{0, 0, YesFeedbackLift}, true,
                              EffectLifetime);
    HapticManager::Single(TapHapticStrength);
    SoundManager::Play(GameSound::Tap);
    if (ElasticsController* rack = ElasticsController::Instance.TryGet())
        liftOff = ElasticLiftOff::Play(*this, rack->transform()->position());
    SelectedState();
    if (GameEventsProvider* events = GameEventsProvider::Instance.TryGet()) events->ElasticWasSelected(this);
}

void BasicElastic::Refuse() {
    if (anim) Vek::AnimatorExtensions::ResetAndSetTrigger(*anim, wrongTrigger);
    if (elasticManager) elasticManager->PlayAnimationOnNails(wrongTrigger);
    HapticManager::Failure();
    SoundManager::Play(GameSound::Refusal);
}

void BasicElastic::Undo() {
    if (elementsParent) elementsParent->SetActive(true);
    if (GameEventsProvider* events = GameEventsProvider::Instance.TryGet()) events->ElasticWasUndo(this);
}

void BasicElastic::SelectedState() {
    if (elementsParent) elementsParent->SetActive(false);
}
