// The first-level tutorial: a hand points at a band that can be tapped now and moves on once the player
// has tapped that very band, for a set number of bands, with a hint text shown until the level ends.
#pragma once

#include <cstdint>

#include "onboarding/Onboarding.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/Elastic.h"
#include "puzzle/GameStateProvider.h"

class StartingOnboarding : public Onboarding {
  public:
    // How many bands the hand points at in turn.
    int32_t elasticsThatShowHandAmount = 0;
    // The hand picture, placed in screen pixels.
    Ref<RectTransform> handTransform;
    // The hint text shown during the tutorial.
    Ref<GameObject> onboardingText;
    // The band the hand points at now; none while the hand is hidden.
    Ref<Elastic> targetElastic;
    // Target bands tapped so far.
    int32_t currentElasticsHelped = 0;

    // Listens to the game state and to band taps, points the hand at a band and shows the hint.
    void Setup() override;
    // Points the hand at a band picked at random among those that can be tapped now; nothing when there
    // is none.
    void ShowHandHelpForElastic();
    // Puts the hand over the target's screen position (the projected depth as z).
    void AdjustHandToTargetPosition(Transform* target);
    // Hides the hint when the level is completed.
    void LevelFinishedCheck(GameState state);
    // A band was tapped: the target moves the hand on (or hides it after the last one); others do nothing.
    void ElasticWasCleared(Elastic* elastic);

    void Fields(FieldVisitor& v) override;
};
