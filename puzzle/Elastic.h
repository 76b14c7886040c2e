// A band stretched over nails on the board. A chain of touch segments (ElasticCollider) covers its shape;
// a band with another band over any segment is covered (darkened, or hidden, and thinner) and refuses a
// tap, a band with nothing over it is playable and leaves the board when tapped.
//
// The board's stacking axis is world Z: a band further along +Z lies higher, and the viewer is on the +Z
// side.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "puzzle/ElasticCollider.h"
#include "puzzle/ElasticData.h"
#include "puzzle/ElasticManager.h"
#include "puzzle/ElasticType.h"
#include "puzzle/Feedback.h"

class CoverGraph;
class ElasticLiftOff;

class Elastic : public Behaviour {
  public:
    // The band's colour; set by Setup.
    Ref<ElasticData> data;
    // The band's kind.
    ElasticType type = ElasticType::Basic;
    // A hidden band shows hiddenMaterial instead of its darkened colour while covered.
    bool isHidden = false;
    Ref<Material> hiddenMaterial;
    // Thickness of the band's shape while playable and while covered.
    float playableSize = 0.0f;
    float notPlayableSize = 0.0f;
    // How high the band looks over what it lies on, the reach of its shadow in world units: raised (with
    // a light rim) while playable, sitting down while covered.
    float playableLift = 0.4f;
    float notPlayableLift = 0.16f;
    // Drives the band's shape: thickness, nail animations.
    Ref<ElasticManager> elasticManager;
    // Draws the band in its current material.
    Ref<MeshRenderer> meshRenderer;
    // Root of everything visible and touchable of the band, segments included; inactive while the band
    // is off the board.
    Ref<GameObject> elementsParent;
    Ref<Transform> collidersParent;
    // The band's segments, in authored order.
    std::vector<Ref<ElasticCollider>> colliders;
    // The band's own animations.
    Ref<Animator> anim;
    // Trigger of the refusal animation, played on the band and on its nails.
    std::string wrongTrigger;
    // Burst created at the touch point when the band is taken.
    Ref<Feedback> clearTouchFeedback;
    // Confirmation effect created in front of the touch point when the band is taken.
    Ref<GameObject> yesTouchFeedback;

    // Gives the band a colour.
    virtual void Setup(ElasticData* newData) = 0;
    // A tap reached one of the band's segments at touchPoint.
    virtual void Touched(Vector3 touchPoint) = 0;
    // Puts the band back on the board.
    virtual void Undo() = 0;
    // Takes the band off the board.
    virtual void SelectedState() = 0;
    // Shows the band playable (its colour, playable thickness, raised with a light rim) or covered
    // (darkened or hidden, thinner, sitting down), with its colour's symbol when symbols are on (never on
    // a covered hidden band). Either way it casts its shadow on what lies under it.
    virtual void PlayableState(bool isPlayable);
    // The colour-blind symbol on the band, made when first shown.
    Ref<TextMesh> symbolLabel;
    // The picture of the band lifting off the board after its last take, while it plays.
    Ref<ElasticLiftOff> liftOff;

    // True while the band is off the board.
    bool IsSelected() const;
    // The world position of the band's middle segment (the band's own without segments).
    Vector3 MiddlePoint() const;
    // How far a board point lies outside the band's drawn tube, at its playable thickness, in the XY
    // plane (negative inside it); none for a band with no tube drawn.
    std::optional<float> DistanceToTube(Vector2 point) const;
    // True when another band lies over any segment (asked segment by segment, stopping at the first).
    bool IsBehindElastic();
    // Enables or disables the box collider of every segment.
    void CollidersState(bool newState);
    // Every band lying over some segment, each once, in first-seen order.
    std::vector<Elastic*> GetElasticsOnTop();
    // True when that list would not be empty; stops at the first segment with a band over it.
    bool HasElasticsOnTop();

    void Fields(FieldVisitor& v) override;

  private:
    friend class CoverGraph;
    CoverGraph* coverGraph_ = nullptr;
    int coverIndex_ = -1;
};
