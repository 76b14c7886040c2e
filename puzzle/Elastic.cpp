/*
 * Shared behaviour of a band: its look when playable or covered, a point's distance from its drawn
 * tube, and what lies over it. Questions about covering go to the segments one by one, except that
 * IsBehindElastic takes the cover graph's count when a graph is attached and info logging is off.
 * PlayableState draws the state it is handed without asking whether the band is covered, so the
 * caller must settle that first. Unset segments are skipped.
 */
#include "puzzle/Elastic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/render/Spline.h"
#include "platform/render/SplineMesh.h"
#include "puzzle/ColourSymbol.h"
#include "puzzle/CoverGraph.h"

void Elastic::PlayableState(bool isPlayable) {
    if (meshRenderer) {
        Material* material = nullptr;
        // isHidden matters only while the band is covered; a playable hidden band gets its colour
        // like any other. Without data the renderer is handed a null material.
        if (isPlayable)
            material = data ? data->elasticMaterial.TryGet() : nullptr;
        else if (isHidden)
            material = hiddenMaterial.TryGet();
        else
            material = data ? data->darkenedElasticMaterial.TryGet() : nullptr;
        meshRenderer->SetMaterial(material);
        meshRenderer->castShadows = true;
        meshRenderer->shadowLift = isPlayable ? playableLift : notPlayableLift;
        meshRenderer->rimLight = isPlayable ? 1.0f : 0.0f;
    }
    // Outside the renderer check, so the thickness follows the state even for a band without a
    // renderer.
    if (elasticManager) elasticManager->ChangeSplineMeshSize(isPlayable ? playableSize : notPlayableSize);
    // Over the middle segment, just in front of the band.
    const Vector3 at = MiddlePoint() + Vector3{0, 0, 0.2f};
    GameObject* parent = elementsParent ? elementsParent.Get() : gameObject();
    ColourSymbol::Show(symbolLabel, parent, parent->transform()->InverseTransformPoint(at), data.TryGet(),
                       isPlayable || !isHidden);
}

Vector3 Elastic::MiddlePoint() const {
    // Integer division picks the later of two middles: five segments give index 2, and so do four.
    // An unset middle segment falls back to the band's own position.
    const ElasticCollider* middle = colliders.empty() ? nullptr : colliders[colliders.size() / 2].TryGet();
    return (middle ? middle->transform() : transform())->position();
}

std::optional<float> Elastic::DistanceToTube(Vector2 point) const {
    SplineMesh* mesh = elasticManager ? elasticManager->splineMesh.TryGet() : nullptr;
    const Spline* spline = !mesh          ? nullptr
                           : mesh->spline ? mesh->spline.TryGet()
                                          : mesh->GetComponent<Spline>();
    if (!spline || spline->pointCount() < 2) return std::nullopt;
    // Asked for every probe hit of a tap: the kept list allocates nothing once grown.
    static std::vector<SplinePoint> points;
    spline->GetPoints(points, SplineSpace::World);
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector2 a{points[i].position.x, points[i].position.y};
        const Vector2 b{points[i + 1].position.x, points[i + 1].position.y};
        const Vector2 ab = b - a;
        const float length2 = Vector2::Dot(ab, ab);
        // Projects the point onto the piece and clamps to its ends. From a (0,0) to b (2,0), point
        // (3,1) gives 6/4 = 1.5, clamped to 1, so the distance is measured to b, about 1.41.
        // Coinciding points would divide by zero, so t is 0 there and a is used.
        const float t = length2 > 0 ? std::clamp(Vector2::Dot(point - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
        nearest = std::min(nearest, Vector2::Distance(point, a + ab * t));
    }
    // At the thickness the band has while playable: a covered band drawn thinner, or one easing between
    // the two, is judged alike, so a tap's pick does not hang on the moment of the tap.
    const float halfWidth = mesh->radius * playableSize * std::fabs(mesh->transform()->lossyScale().x);
    // With radius 0.1, playable size 1.5 and scale -2 the half width is 0.3, so a point 0.5 from
    // the centre line returns 0.2. The absolute value keeps a mirrored band's width positive.
    return nearest - halfWidth;
}

bool Elastic::IsSelected() const {
    // A band wired without its root is on the board exactly while its own object is.
    const GameObject* root = elementsParent ? elementsParent.Get() : gameObject();
    // Asks the whole hierarchy, so switching off an ancestor of the root also makes the band count
    // as selected.
    return !root->activeInHierarchy();
}

bool Elastic::IsBehindElastic() {
    // Nobody reads the segments' lines: the graph's count answers alone.
    if (coverGraph_ && !Debug::Wants(LogLevel::Info)) return coverGraph_->BandIsCovered(coverIndex_);
    for (const Ref<ElasticCollider>& segment : colliders)
        if (segment && segment->IsBehindElastic()) return true;
    return false;
}

void Elastic::CollidersState(bool newState) {
    for (const Ref<ElasticCollider>& segment : colliders)
        if (segment && segment->coll) segment->coll->SetEnabled(newState);
}

std::vector<Elastic*> Elastic::GetElasticsOnTop() {
    std::vector<Elastic*> result;
    // The segments add to one shared list, which lets a band lying over several of them be listed
    // once.
    for (const Ref<ElasticCollider>& segment : colliders)
        if (segment) segment->AddElasticsOnTop(result, true);
    return result;
}

bool Elastic::HasElasticsOnTop() {
    std::vector<Elastic*> found;
    for (const Ref<ElasticCollider>& segment : colliders) {
        if (segment) segment->AddElasticsOnTop(found, false);
        if (!found.empty()) return true;
    }
    return false;
}

// The symbol label, the lift-off picture and the cover graph link are not visited here.
void Elastic::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("data", data);
    v("type", type);
    v("isHidden", isHidden);
    v("hiddenMaterial", hiddenMaterial);
    v("playableSize", playableSize, Ranges::NotNegative);
    v("notPlayableSize", notPlayableSize, Ranges::NotNegative);
    v("playableLift", playableLift, Ranges::NotNegative);
    v("notPlayableLift", notPlayableLift, Ranges::NotNegative);
    v("elasticManager", elasticManager);
    v("meshRenderer", meshRenderer);
    v("elementsParent", elementsParent);
    v("collidersParent", collidersParent);
    v("colliders", colliders);
    v("anim", anim);
    v("wrongTrigger", wrongTrigger);
    v("clearTouchFeedback", clearTouchFeedback);
    v("yesTouchFeedback", yesTouchFeedback);
}
