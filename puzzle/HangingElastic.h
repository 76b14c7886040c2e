// The copy of a taken band that hangs on a holder nail of the rack, and plays its match animation when
// three of its colour clear.
#pragma once

#include <string>

#include "platform/core/Async.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"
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
    // Seconds a new copy takes to fly from its band to its nail; 0 puts it on the nail at once.
    float flyDuration = 0.0f;

    // The colour-blind symbol inside the loop, made when first shown.
    Ref<TextMesh> symbolLabel;

    // Stores the colour and shows it, with its symbol when symbols are on.
    void Setup(ElasticData* newData);
    // Starts at the band's place and flies to the nail (or is put on it at once when flyDuration is 0).
    // With a wait, it stays unseen there for that many seconds first (while the band lifts off), at most
    // half of flyDuration, and flies the rest of it: it lands when it would have without the wait.
    void FlyFrom(Vector3 start, Transform* nail, float waitSeconds = 0.0f);
    // Hangs on this nail: at once, or by turning the flight there when the copy is still on its way.
    void HangOn(Transform* nail);
    // Moves a flying copy along.
    void Update() override;

    // Starts the match: trigger, pause, heavy haptic, burst, OnHangingElasticMatchAnimationFinished, then the
    // copy destroys itself. Returns at once.
    void PlayMatchAnimation();

    void Fields(FieldVisitor& v) override;

  private:
    Async MatchRoutine();

    // The flight: where it began, the nail it goes to, the wait left before it and the time flown so far.
    Vector3 flyStart_;
    Ref<Transform> flyTarget_;
    float waitLeft_ = 0.0f;
    float flightSeconds_ = 0.0f;
    float flown_ = 0.0f;
};
