// The copy of a taken band that hangs on a holder nail of the rack, and plays its match animation when
// three of its colour clear.
#pragma once

#include <string>

#include "platform/Animator.h"
#include "platform/Async.h"
#include "platform/Component.h"
#include "platform/SkinnedMeshRenderer.h"
#include "puzzle/ElasticData.h"
#include "puzzle/Feedback.h"

class HangingElastic : public Behaviour {
  public:
    // The copy's colour.
    Ref<ElasticData> data;
    // Shows the copy in the colour's playable material.
    Ref<SkinnedMeshRenderer> meshRenderer;
    // Plays the match animation.
    Ref<Animator> anim;
    // Animator trigger of the match animation.
    std::string matchTrigger;
    // Seconds from the trigger to the end of this copy's match.
    float matchAnimationDuration = 0.0f;
    // Burst created where the copy vanishes.
    Ref<Feedback> particlesMatchFeedback;

    // Stores the colour and shows it.
    void Setup(ElasticData* newData);
    // Starts the match: trigger, pause, heavy haptic, burst, OnHangingElasticMatchAnimationFinished, then the
    // copy destroys itself. Returns at once.
    void PlayMatchAnimation();

    void Fields(FieldVisitor& v) override;

  private:
    Async MatchRoutine();
};
