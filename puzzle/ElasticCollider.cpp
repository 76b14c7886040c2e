/*
 * Works out which other bands lie over one touch segment and passes taps on to its listeners.
 * Questions about cover go through ProbeBands, which reads the cover graph when one is attached
 * and otherwise sweeps the physics scene, turning each hit into a band with BandOf. The probe's
 * list may still contain the segment's own band and nulls; the methods that use it sort those out.
 */
#include "puzzle/ElasticCollider.h"

#include <algorithm>
#include <limits>

#include "kit/DebugsController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/CoverGraph.h"
#include "puzzle/Elastic.h"

using Vek::DebugController::DebugsController;
using Vek::DebugController::DebugType;

REGISTER_COMPONENT(ElasticCollider);

Elastic* ElasticCollider::BandOf(const Component* part) {
    return part ? part->GetComponentInParent<Elastic>() : nullptr;
}

std::vector<RaycastHit> ElasticCollider::Probe() const {
    if (!coll) return {};
    // The box is the collider's authored size about the segment's own position; neither the collider's
    // centre offset nor the transform's scale takes part.
    return Physics::BoxCastAll(transform()->position(), coll->size * 0.5f, Vector3::forward(),
                               transform()->rotation(), std::numeric_limits<float>::infinity(), elasticLayer);
}

std::vector<Elastic*> ElasticCollider::ProbeBands() const {
    // Both ways must keep one entry per hit, nulls included, because IsBehindElastic sends the
    // size of this list.
    if (coverGraph_) return coverGraph_->HitBands(coverIndex_);
    std::vector<Elastic*> bands;
    for (const RaycastHit& hit : Probe()) bands.push_back(BandOf(hit.collider));
    return bands;
}

bool ElasticCollider::IsBehindElastic() {
    // Nobody reads the lines: the graph's count answers alone.
    if (coverGraph_ && !Debug::Wants(LogLevel::Info)) return coverGraph_->SegmentIsCovered(coverIndex_);
    std::vector<Elastic*> hits = ProbeBands();
    // For a segment of no band this is null, so any band that is hit counts as covering it.
    Elastic* own = BandOf(this);
    bool covered = false;
    for (Elastic* band : hits) {
        // A collider that belongs to no band says nothing about covering.
        if (!band) continue;
        Debug::Log(ToString(band->data.TryGet()));
        // The loop does not stop at the first cover, since the remaining hits still have to be
        // logged.
        if (band != own) covered = true;
    }
    DebugsController::Send(this, std::to_string(hits.size()), DebugType::Normal);
    return covered;
}

std::vector<Elastic*> ElasticCollider::ElasticsOnTop() {
    std::vector<Elastic*> result;
    AddElasticsOnTop(result, false);
    return result;
}

// With distinct, each band is checked against everything already in out, so passing one list from
// segment to segment gathers a band once. Without it, two hits on one band give two entries.
void ElasticCollider::AddElasticsOnTop(std::vector<Elastic*>& out, bool distinct) {
    Elastic* own = BandOf(this);
    for (Elastic* band : ProbeBands())
        if (band && band != own && (!distinct || std::find(out.begin(), out.end(), band) == out.end()))
            out.push_back(band);
}

void ElasticCollider::GotTouched(Vector3 touchPoint) {
    OnPlayerTouch.Invoke(touchPoint);
}

void ElasticCollider::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("elasticLayer", elasticLayer);
    v("coll", coll);
}
