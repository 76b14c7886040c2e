/*
 * Turns a captured position into a model that refers to bands by index instead of by pointer.
 * Capture first numbers the bands and their colours, then records what lies on each segment, and
 * last runs the tap probe over each band's first segment. The later passes rely on the numbering
 * of the first, since a band's index is its place in the position, in the live list and in the
 * model alike.
 */
#include "solver/BoardModel.h"

#include <algorithm>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "puzzle/BoardPosition.h"
#include "puzzle/Elastic.h"
#include "puzzle/ElasticCollider.h"
#include "puzzle/ElasticData.h"
#include "puzzle/PlayerTouchController.h"

namespace {
// The touch picker's probe: the tap is read this far in front of the camera and the box starts at this
// world z, sweeping down through the board.
constexpr float TapDepth = 30.0f;
constexpr float ProbeStartZ = 30.0f;
constexpr float ProbeDistance = 1000.0f;

// Gives -1 for a band the position does not list, which callers use to drop it.
int IndexOf(const std::map<const Elastic*, int>& index, const Elastic* band) {
    auto it = index.find(band);
    return it == index.end() ? -1 : it->second;
}
}  // namespace

BoardModel BoardModel::Capture() {
    return Capture(BoardPosition::Capture());
}

BoardModel BoardModel::Capture(const BoardPosition& position) {
    BoardModel model;
    std::vector<Elastic*> live;
    std::map<const Elastic*, int> index;
    std::map<const ElasticData*, int> colourIndex;
    for (const BoardPosition::Band& band : position.bands) {
        index[band.band] = static_cast<int>(live.size());
        live.push_back(band.band);
        Band b;
        b.name = band.name;
        b.hidden = band.hidden;
        // Colours are told apart by asset, not by name, and numbered in order of first use: red,
        // blue, red gives 0, 1, 0.
        auto [it, added] = colourIndex.try_emplace(band.colour, static_cast<int>(model.colours.size()));
        if (added) model.colours.push_back(band.colourName);
        b.colour = it->second;
        // A band off the board has nothing of its own in the probes to ask about.
        b.measured = band.onBoard;
        b.coveredBy = band.coveredBy;
        model.bands.push_back(std::move(b));
    }

    // Bands outside the board's list are left out: they are not the board's to clear.
    for (size_t i = 0; i < live.size(); ++i) {
        Band& b = model.bands[i];
        if (!b.measured) continue;
        for (const Ref<ElasticCollider>& segment : live[i]->colliders) {
            std::vector<int> on;
            if (segment)
                for (Elastic* top : segment->ElasticsOnTop())
                    if (int t = IndexOf(index, top); t >= 0 && std::find(on.begin(), on.end(), t) == on.end())
                        on.push_back(t);
            // Pushed even for a null segment, so the list stays parallel to the band's colliders
            // and a TapHit's segment can index it.
            b.segmentCoveredBy.push_back(std::move(on));
        }
        // If band 2 is covered by 0 and 1, both of those get 2 in covers. This needs every band to
        // be in the model already.
        for (int t : b.coveredBy) model.bands[t].covers.push_back(static_cast<int>(i));
    }

    PlayerTouchController* touch = PlayerTouchController::Instance.TryGet();
    Camera* camera = Camera::main();
    for (size_t i = 0; i < live.size(); ++i) {
        Elastic* band = live[i];
        Band& b = model.bands[i];
        // Bands skipped here keep an empty tapHits, for which Pick returns -1.
        if (!b.measured || !touch || !camera || band->colliders.empty() || !band->colliders.front()) continue;
        // The same screen point a `tapband` presses, read back the way the picker reads the pointer.
        Vector3 screen = camera->WorldToScreenPoint(band->colliders.front()->transform()->position());
        Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, TapDepth});
        Vector2 tap{world.x, world.y};
        // Hits are stored in the order the cast returns them, because Pick settles ties in favour
        // of the later one.
        for (const RaycastHit& hit :
             Physics::BoxCastAll({tap.x, tap.y, ProbeStartZ}, touch->castSizeVector, Vector3::back(),
                                 Quaternion::identity(), ProbeDistance, touch->elasticLayer)) {
            ElasticCollider* segment = hit.collider ? hit.collider->GetComponent<ElasticCollider>() : nullptr;
            if (!segment) continue;
            int owner = IndexOf(index, ElasticCollider::BandOf(segment));
            if (owner < 0) continue;
            const auto& segments = live[owner]->colliders;
            // The cast yields a segment, but the model needs its position in the owner's list, so
            // it is searched for by identity.
            auto at = std::find_if(segments.begin(), segments.end(),
                                   [&](const Ref<ElasticCollider>& s) { return s.TryGet() == segment; });
            if (at == segments.end()) continue;
            TapHit h;
            h.band = owner;
            h.segment = static_cast<int>(at - segments.begin());
            h.reach = PlayerTouchController::ReachOf(segment, tap);
            b.tapHits.push_back(h);
        }
    }

    // An empty rack leaves the default slot count in place.
    if (!position.rack.empty()) model.rackSlots = static_cast<int>(position.rack.size());
    return model;
}

int BoardModel::BandIndex(const std::string& name) const {
    for (size_t i = 0; i < bands.size(); ++i)
        if (bands[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<int> BoardModel::ColourCounts() const {
    std::vector<int> counts(colours.size(), 0);
    // Bands already off the board count too. Colours 0, 1, 0 give counts of 2 and 1.
    for (const Band& b : bands) ++counts[b.colour];
    return counts;
}
