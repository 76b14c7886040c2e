/*
 * Points a hand at a band that can be tapped and picks another after each tap on the right one.
 * Setup subscribes to state changes and band selections, then shows the first hand and the text. A
 * selection reaches ElasticWasCleared, which counts it only for targetElastic and calls
 * ShowHandHelpForElastic while more help is due. The text stays until the state becomes End.
 */
#include "onboarding/StartingOnboarding.h"

#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "puzzle/GameEventsProvider.h"
#include "puzzle/PrefabController.h"

REGISTER_COMPONENT(StartingOnboarding);

void StartingOnboarding::Setup() {
    // Held by Ref: the listeners stay on the scene's hubs, which may outlive this component.
    const Ref<StartingOnboarding> self(this);
    if (GameStateProvider* state = GameStateProvider::Instance.TryGet())
        state->OnGameStateChange.AddListener([self](GameState s) {
            if (self) self->LevelFinishedCheck(s);
        });
    if (GameEventsProvider* events = GameEventsProvider::Instance.TryGet())
        events->OnElasticSelected.AddListener([self](Elastic* elastic) {
            if (self) self->ElasticWasCleared(elastic);
        });
    ShowHandHelpForElastic();
    if (onboardingText) onboardingText->SetActive(true);
}

void StartingOnboarding::ShowHandHelpForElastic() {
    PrefabController* board = PrefabController::Instance.TryGet();
    if (!board) return;
    // If this is empty after a counted tap, targetElastic stays null, so ElasticWasCleared ignores
    // later taps and the help ends.
    const std::vector<Elastic*> playable = board->GetPlayableElastics();
    // Nothing can be tapped now: there is nothing to point at.
    if (playable.empty()) return;
    Elastic* picked = playable[static_cast<size_t>(Random::Range(0, static_cast<int>(playable.size())))];
    // Emptiness is tested first because front() on an empty vector is undefined. Without a first
    // segment the hand points at the band's own transform.
    const bool hasSegment = !picked->colliders.empty() && picked->colliders.front();
    AdjustHandToTargetPosition(hasSegment ? picked->colliders.front()->transform() : picked->transform());
    if (handTransform) handTransform->gameObject()->SetActive(true);
    targetElastic = picked;
}

void StartingOnboarding::AdjustHandToTargetPosition(Transform* target) {
    Camera* camera = Camera::main();
    if (!camera || !handTransform || !::IsAlive(target)) return;
    // The position is computed once, so the hand does not follow a band or camera that moves
    // later.
    handTransform->SetPosition(camera->WorldToScreenPoint(target->position()));
}

void StartingOnboarding::LevelFinishedCheck(GameState state) {
    if (state == GameState::End && onboardingText) onboardingText->SetActive(false);
}

void StartingOnboarding::ElasticWasCleared(Elastic* elastic) {
    if (!elastic || !targetElastic || targetElastic != elastic) return;
    if (handTransform) handTransform->gameObject()->SetActive(false);
    // The tapped band stops being the target, so tapping it again after an undo does not count.
    targetElastic = nullptr;
    ++currentElasticsHelped;
    // Setup shows the first hand without looking at the count. With an amount of 3, taps one and
    // two each bring a new hand and the third brings none.
    if (currentElasticsHelped < elasticsThatShowHandAmount) ShowHandHelpForElastic();
}

void StartingOnboarding::Fields(FieldVisitor& v) {
    Onboarding::Fields(v);
    v("elasticsThatShowHandAmount", elasticsThatShowHandAmount);
    v("handTransform", handTransform);
    v("onboardingText", onboardingText);
    v("targetElastic", targetElastic);
    v("currentElasticsHelped", currentElasticsHelped);
}
