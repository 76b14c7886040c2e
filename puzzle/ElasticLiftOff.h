// The picture of a band leaving the board: a copy of its tube rises (its shadow reaching further, its rim
// lit), then stretches towards the rack and thins out, while its copy on the rack flies there. Only a
// picture: it has no segments, so no probe or tap meets it, and it is gone after its two phases.
#pragma once

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SplineMesh.h"

class Elastic;

class ElasticLiftOff : public Behaviour {
  public:
    // Seconds of the rise and of the stretch after it.
    static constexpr float LiftDuration = 0.1f;
    static constexpr float StretchDuration = 0.14f;
    // The shadow's reach and the tube's growth at the top of the rise.
    static constexpr float TopLift = 0.9f;
    static constexpr float RiseScale = 1.08f;
    // At the end of the stretch: the length and width it has along and across the way to the rack, the
    // distance it has come and the share of its thickness left.
    static constexpr float StretchLength = 1.3f;
    static constexpr float StretchWidth = 0.75f;
    static constexpr float StretchTravel = 0.6f;
    static constexpr float EndThickness = 0.35f;

    // Starts the picture of the band, just taken, leaving towards a point (the rack); nothing when the
    // band has no tube to copy or the player wants reduced motion. Returns the new picture.
    static ElasticLiftOff* Play(const Elastic& band, Vector3 towards);

    // Seconds since the start, and of the rise still to come.
    float elapsed() const { return elapsed_; }
    float LiftLeft() const { return std::max(0.0f, LiftDuration - elapsed_); }
    const MeshRenderer* tubeRenderer() const { return renderer_.TryGet(); }

    void Update() override;

  private:
    void Pose();

    float elapsed_ = 0.0f;
    float startLift_ = 0.0f;
    float thickness_ = 1.0f;
    Vector3 start_;
    Vector3 way_;
    Ref<MeshRenderer> renderer_;
    Ref<SplineMesh> tube_;
};
