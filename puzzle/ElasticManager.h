// A band's shape driver: sets the thickness of the band's tube when the band turns playable or covered,
// and plays trigger animations on the nails that hold the band.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FloatTween.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SplineMesh.h"

class CurvedLineRenderer;
class ElasticCollider;
class Nail;

class ElasticManager : public Behaviour {
  public:
    Ref<ElasticCollider> colliderPrefab;
    // Seconds and easing of a thickness tween.
    float sizeAdjustmentDuration = 0.0f;
    Ease sizeAdjustmentEasing = Ease::Linear;
    Ref<MeshRenderer> meshRenderer;
    // The band's curve builder (board preparation rebuilds the curve through it).
    Ref<CurvedLineRenderer> curvedLineRenderer;
    // Extrudes the band's tube; its channel 0 carries the thickness.
    Ref<SplineMesh> splineMesh;
    // The nails that hold the band; each optional.
    Ref<Nail> target1, target2, target3, target4;
    // Authoring anchors of the board tools.
    Ref<Transform> left, right, up, down;
    std::vector<Ref<Transform>> upAux, downAux;
    Ref<Transform> upRight, upLeft, downRight, downLeft, upRight2, upLeft2, downRight2, downLeft2;
    // The running thickness tween, if any.
    TweenHandle sizeValueTween;

    // On each set target, in the order 1 to 4: resets every trigger of the nail's animator, then sets
    // this one (a refused tap plays its refusal on the nails).
    void PlayAnimationOnNails(const std::string& trigger);
    // Gives the tube the new thickness at once; a size within the tube's tolerance of the current one
    // is eased in instead, over sizeAdjustmentDuration.
    void ChangeSplineMeshSize(float newSize);
    // Sets the thickness (both scales of channel 0 to (newSize, newSize, 0)); the thickness tween's setter.
    void AdjustSize(float newSize);

    void Fields(FieldVisitor& v) override;
};
