#include "puzzle/CoverGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Parallel.h"
#include "puzzle/Elastic.h"
#include "puzzle/ElasticCollider.h"

namespace {
constexpr float Unlimited = std::numeric_limits<float>::infinity();

bool SameBox(const OrientedBox& a, const OrientedBox& b) {
    return a.center == b.center && a.halfExtents == b.halfExtents && a.orientation == b.orientation;
}

// True when the two boxes make the same sweep shape: the same bits in what SweepShape reads of them.
bool SameShapeSource(const OrientedBox& a, const OrientedBox& b) {
    auto abs = [](Vector3 v) { return Vector3{std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; };
    const Vector3 ha = abs(a.halfExtents), hb = abs(b.halfExtents);
    return std::memcmp(&a.center, &b.center, sizeof(Vector3)) == 0 &&
           std::memcmp(&ha, &hb, sizeof(Vector3)) == 0 &&
           std::memcmp(&a.orientation, &b.orientation, sizeof(Quaternion)) == 0;
}

bool HitBefore(float distanceA, int idA, float distanceB, int idB) {
    return HitOrderLess(distanceA, idA, distanceB, idB);
}

// The probes' direction as the world's sweep normalises it.
const Vector3 Up = Vector3::forward().normalized();

// Lays out the values of (owner, value) pairs in one array, owner after owner and each owner's values in
// the pairs' order: owner o's values are out[o.*first, o.*first + o.*count).
template <class Owner>
void GroupByOwner(const std::vector<std::pair<int, int>>& pairs, std::vector<Owner>& owners,
                  int Owner::*first, int Owner::*count, std::vector<int>& out) {
    for (Owner& o : owners) o.*count = 0;
    for (const auto& [owner, value] : pairs) ++(owners[static_cast<size_t>(owner)].*count);
    int next = 0;
    for (Owner& o : owners) {
        o.*first = next;
        next += o.*count;
        o.*count = 0;
    }
    out.resize(static_cast<size_t>(next));
    for (const auto& [owner, value] : pairs) {
        Owner& o = owners[static_cast<size_t>(owner)];
        out[static_cast<size_t>(o.*first + (o.*count)++)] = value;
    }
}
}  // namespace

CoverGraph::CoverGraph(const std::vector<Elastic*>& bands) {
    building_ = true;
    const std::vector<BoxCollider*> colliders = Physics::Colliders();
    size_t parts = 0;
    for (Elastic* elastic : bands)
        if (elastic) parts += elastic->colliders.size();
    targets_.reserve(colliders.size());
    segments_.reserve(parts);
    bands_.reserve(bands.size());
    bandOfObject_.reserve(colliders.size() + bands.size());
    targetOfId_.reserve(colliders.size());
    probeOf_.reserve(parts);
    for (BoxCollider* c : colliders) TargetOf(c);
    std::vector<std::pair<int, int>> memberships;  // (segment, band)
    memberships.reserve(parts);
    for (Elastic* elastic : bands) {
        if (!elastic) continue;
        int b = static_cast<int>(bands_.size());
        bands_.push_back({Ref<Elastic>(elastic), {}, 0, 0, false});
        bands_.back().segments.reserve(elastic->colliders.size());
        for (const Ref<ElasticCollider>& part : elastic->colliders) {
            ElasticCollider* segment = part.TryGet();
            if (!segment) continue;
            int s = SegmentOf(segment);
            memberships.emplace_back(s, b);
            bands_[b].segments.push_back(s);
            if (segments_[s].direct) bands_[b].direct = true;
            if (segments_[s].away) ++bands_[b].awaySegments;
        }
        elastic->coverGraph_ = this;
        elastic->coverIndex_ = b;
        if (bands_[b].direct || bands_[b].segments.empty()) unwatched_.push_back(b);
    }
    building_ = false;
    bandOfObject_ = {};
    lastObject_ = nullptr;
    GroupByOwner(memberships, segments_, &Segment::firstBand, &Segment::bandCount, segmentBands_);
    MakeShapes();
    GroupByOwner(probeOf_, targets_, &Target::firstProbe, &Target::probeCount, probeSegments_);
    probeOf_ = {};
    FirstHits();
    Physics::AddObserver(this);
}

Elastic* CoverGraph::BandOf(const Component* part) {
    if (!part) return nullptr;
    // What ElasticCollider::BandOf finds, asked once per object of the hierarchy while the graph is built.
    // A box's own object is met once (its segment takes the box's answer), so only its parents are kept.
    if (!building_) return ElasticCollider::BandOf(part);
    const GameObject* object = part->gameObject();
    if (Elastic* band = object->GetComponent<Elastic>()) return band;
    return BandOfObject(object->parentObject());
}

Elastic* CoverGraph::BandOfObject(const GameObject* object) {
    if (!object) return nullptr;
    // A band's boxes come one after another, all asking for the same parent.
    if (object == lastObject_) return lastBand_;
    auto [it, added] = bandOfObject_.try_emplace(object, nullptr);
    if (added) {
        // The entry stays where it is while the parents are added, though the table may grow.
        Elastic*& band = it->second;
        band = object->GetComponent<Elastic>();
        if (!band) band = BandOfObject(object->parentObject());
    }
    lastObject_ = object;
    lastBand_ = it->second;
    return lastBand_;
}

void CoverGraph::FirstHits() {
    // Targets bucketed by the cells of a board-wide grid that their bounds cover in x and y: a probe's
    // candidates are the targets of the cells under its sweep, which the exact tests then sort out as
    // the world's sweep does (bounds first, then the box sweep). A pair is met only in the cell of the
    // lowest corner the two bounds share, and a cell lists its targets from the top down, so that a probe
    // stops at the first one wholly below it.
    if (targets_.empty()) return;
    Aabb all = targets_.front().bounds;
    float extent = 0;
    for (const Target& t : targets_) {
        all = Aabb::Union(all, t.bounds);
        extent += std::max(t.bounds.max.x - t.bounds.min.x, t.bounds.max.y - t.bounds.min.y);
    }
    constexpr int MaxCellsPerSide = 1024;
    const float width = std::max(all.max.x - all.min.x, all.max.y - all.min.y);
    const float cell =
        std::max({extent / static_cast<float>(targets_.size()), width / MaxCellsPerSide, 1e-3f});
    const int nx = std::min(MaxCellsPerSide, static_cast<int>((all.max.x - all.min.x) / cell) + 1);
    const int ny = std::min(MaxCellsPerSide, static_cast<int>((all.max.y - all.min.y) / cell) + 1);
    auto column = [&](float x) { return std::clamp(static_cast<int>((x - all.min.x) / cell), 0, nx - 1); };
    auto row = [&](float y) { return std::clamp(static_cast<int>((y - all.min.y) / cell), 0, ny - 1); };
    auto outside = [&](const Aabb& b) {
        return b.max.x < all.min.x || b.max.y < all.min.y || b.min.x > all.max.x || b.min.y > all.max.y;
    };
    struct Entry {
        Aabb bounds;
        int target, id, layerBit, column, row;
    };
    // Cell contents in one array: cell c holds entries [start[c], start[c + 1]).
    std::vector<int> start(static_cast<size_t>(nx) * ny + 1, 0);
    // Bounds with no top (NaN) meet nothing but are listed first, where the stop never passes them.
    auto top = [&](int i) {
        const float z = targets_[i].bounds.max.z;
        return std::isnan(z) ? std::numeric_limits<float>::infinity() : z;
    };
    std::vector<int> order(targets_.size());
    for (int i = 0; i < static_cast<int>(order.size()); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return top(a) > top(b); });
    for (const Target& t : targets_)
        for (int y = row(t.bounds.min.y), y1 = row(t.bounds.max.y); y <= y1; ++y)
            for (int x = column(t.bounds.min.x), x1 = column(t.bounds.max.x); x <= x1; ++x)
                ++start[static_cast<size_t>(y) * nx + x + 1];
    for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
    std::vector<Entry> entries(static_cast<size_t>(start.back()));
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (int i : order) {
        const Target& t = targets_[i];
        const Entry e{t.bounds, i, t.id, t.layerBit, column(t.bounds.min.x), row(t.bounds.min.y)};
        for (int y = e.row, y1 = row(t.bounds.max.y); y <= y1; ++y)
            for (int x = e.column, x1 = column(t.bounds.max.x); x <= x1; ++x)
                entries[static_cast<size_t>(fill[static_cast<size_t>(y) * nx + x]++)] = e;
    }

    // Each segment's hits depend on the targets alone, so the segments share the cores.
    ParallelFor(static_cast<int>(segments_.size()), 512, [&](int first, int last) {
        std::vector<Hit> found;
        std::vector<const Entry*> candidates;
        for (int segment = first; segment < last; ++segment) {
            Segment& s = segments_[static_cast<size_t>(segment)];
            if (s.direct || !s.hasBox || outside(s.reach)) continue;
            const int x0 = column(s.reach.min.x), x1 = column(s.reach.max.x);
            const int y0 = row(s.reach.min.y), y1 = row(s.reach.max.y);
            found.clear();
            candidates.clear();
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const size_t c = static_cast<size_t>(y) * nx + x;
                    for (int k = start[c]; k < start[c + 1]; ++k) {
                        const Entry& e = entries[static_cast<size_t>(k)];
                        if (e.bounds.max.z < s.reach.min.z) break;
                        // One branch for the whole filter: its parts are each hard to predict.
                        const Aabb& b = e.bounds;
                        const Aabb& r = s.reach;
                        const bool candidate = (std::max(x0, e.column) == x) & (std::max(y0, e.row) == y) &
                                               ((s.mask & e.layerBit) != 0) & (b.min.x <= r.max.x) &
                                               (r.min.x <= b.max.x) & (b.min.y <= r.max.y) &
                                               (r.min.y <= b.max.y) & (b.min.z <= r.max.z) &
                                               (r.min.z <= b.max.z);
                        if (!candidate) continue;
                        candidates.push_back(&e);
                    }
                }
            // The candidates' shapes lie all over the targets: asked for all at once, their loads overlap.
            for (const Entry* e : candidates) {
                const char* shape = reinterpret_cast<const char*>(&targets_[e->target].shape);
                for (size_t line = 0; line < sizeof(SweepShape); line += 64) __builtin_prefetch(shape + line);
            }
            for (const Entry* e : candidates)
                if (auto distance = SweepDistance(s.shape, Unlimited, targets_[e->target].shape))
                    found.push_back({*distance, e->id, e->target});
            // HitBefore's order as one integer: a sweep's distances are +0 or positive, never NaN, so their
            // bits order as they do, and the id's sign bit flipped orders ids as signed numbers.
            auto key = [](const Hit& h) {
                uint32_t bits;  // std::bit_cast is missing in the browser toolchain's library
                std::memcpy(&bits, &h.distance, sizeof bits);
                return static_cast<uint64_t>(bits) << 32 | (static_cast<uint32_t>(h.id) ^ 0x80000000u);
            };
            std::sort(found.begin(), found.end(),
                      [&](const Hit& a, const Hit& b) { return key(a) < key(b); });
            s.hits.assign(found.begin(), found.end());
            // Every target is in the world while the graph is made.
            for (const Hit& h : s.hits) s.coveringHits += Counts(s, targets_[h.target]);
        }
    });
    std::vector<int> listings(targets_.size(), 0);
    for (const Segment& s : segments_)
        for (const Hit& h : s.hits) ++listings[static_cast<size_t>(h.target)];
    for (size_t i = 0; i < targets_.size(); ++i)
        targets_[i].listedBy.reserve(static_cast<size_t>(listings[i]));
    for (int segment = 0; segment < static_cast<int>(segments_.size()); ++segment) {
        const Segment& s = segments_[segment];
        for (const Hit& h : s.hits) targets_[h.target].listedBy.push_back(segment);
        if (s.coveringHits > 0)
            for (int b : BandsOf(s)) ++bands_[b].coveredSegments;
    }
}

void CoverGraph::MakeShapes() {
    // Pure arithmetic on what the engine gave, so it shares the cores: the targets first, since a probe
    // mostly takes its own box's shape.
    constexpr int MinShapes = 1024;
    ParallelFor(static_cast<int>(targets_.size()), MinShapes, [&](int first, int last) {
        for (int t = first; t < last; ++t) ShapeTarget(targets_[static_cast<size_t>(t)]);
    });
    std::vector<int> ownTarget(segments_.size(), -1);
    for (const auto& [target, segment] : probeOf_) ownTarget[static_cast<size_t>(segment)] = target;
    ParallelFor(static_cast<int>(segments_.size()), MinShapes, [&](int first, int last) {
        for (int segment = first; segment < last; ++segment) {
            Segment& s = segments_[static_cast<size_t>(segment)];
            const int own = ownTarget[static_cast<size_t>(segment)];
            if (s.hasBox) ShapeProbe(s, own < 0 ? nullptr : &targets_[static_cast<size_t>(own)]);
        }
    });
}

void CoverGraph::ShapeTarget(Target& t) {
    t.shape = SweepShape(t.box, Up);
    t.bounds = t.shape.WorldBounds();
}

CoverGraph::~CoverGraph() {
    Physics::RemoveObserver(this);
    Detach();
}

void CoverGraph::Detach() {
    attached_ = false;
    for (Band& b : bands_)
        if (Elastic* e = b.band.TryGet(); e && e->coverGraph_ == this) e->coverGraph_ = nullptr;
    for (Segment& s : segments_)
        if (ElasticCollider* e = s.segment.TryGet(); e && e->coverGraph_ == this) e->coverGraph_ = nullptr;
}

void CoverGraph::ListStrayProbes(Target& t) {
    t.firstProbe = static_cast<int>(probeSegments_.size());
    for (const auto& [id, segment] : strayProbes_)
        if (id == t.id) probeSegments_.push_back(segment);
    t.probeCount = static_cast<int>(probeSegments_.size()) - t.firstProbe;
}

int CoverGraph::SegmentOf(ElasticCollider* segment) {
    // Listed already by a band met before.
    if (segment->coverGraph_ == this) return segment->coverIndex_;
    int s = static_cast<int>(segments_.size());
    segments_.emplace_back();
    Segment& seg = segments_.back();
    seg.segment = Ref<ElasticCollider>(segment);
    seg.mask = segment->elasticLayer;
    BoxCollider* coll = segment->coll.TryGet();
    seg.direct = coll && coll->transform() != segment->transform();
    const Target* box = nullptr;
    if (coll && !seg.direct) {
        auto known = targetOfId_.find(coll->GetInstanceID());
        if (known == targetOfId_.end()) {
            strayProbes_.emplace_back(coll->GetInstanceID(), s);
        } else {
            probeOf_.emplace_back(known->second, s);
            box = &targets_[static_cast<size_t>(known->second)];
        }
        seg.away = !box || !box->active;
    } else {
        // Without a collider of its own it has no box to move.
        seg.away = false;
    }
    // The segment's own band, found as its probe finds it, may differ from the band that lists it; its
    // box shares its object, whose band the box has already.
    seg.own = box ? box->band : BandOf(segment);
    // The shapes are made once every box is read, all together.
    ProbeBox(seg, box);
    segment->coverGraph_ = this;
    segment->coverIndex_ = s;
    return s;
}

int CoverGraph::TargetOf(BoxCollider* c) {
    if (auto it = targetOfId_.find(c->GetInstanceID()); it != targetOfId_.end()) return it->second;
    int t = static_cast<int>(targets_.size());
    Target& target = targets_.emplace_back();
    target.collider = c;
    target.id = c->GetInstanceID();
    target.layerBit = 1 << c->gameObject()->layer;
    target.band = BandOf(c);
    target.active = true;
    target.box = c->WorldBox();
    Stamp(target, *c);
    // The shapes and the probes of the colliders in the world then are made once the segments are known.
    if (!building_) {
        ShapeTarget(target);
        ListStrayProbes(target);
    }
    targetOfId_[target.id] = t;
    return t;
}

void CoverGraph::ComputeProbe(Segment& s, const Target* own) {
    if (ProbeBox(s, nullptr)) ShapeProbe(s, own);
}

bool CoverGraph::ProbeBox(Segment& s, const Target* fresh) {
    ElasticCollider* segment = s.segment.TryGet();
    BoxCollider* coll = segment ? segment->coll.TryGet() : nullptr;
    s.hasBox = coll != nullptr;
    if (!coll) return false;
    // The collider's world box is placed at TransformPoint(center) of the transform the probe shares,
    // which for a centre of zero bits is the very sum that gives position(), and turned by the same
    // rotation().
    constexpr Vector3 zero{};
    if (fresh && fresh->collider == coll && std::memcmp(&coll->center, &zero, sizeof zero) == 0) {
        s.probe = {fresh->box.center, coll->size * 0.5f, fresh->box.orientation};
        return true;
    }
    Transform* t = segment->transform();
    s.probe = {t->position(), coll->size * 0.5f, t->rotation()};
    return true;
}

void CoverGraph::ShapeProbe(Segment& s, const Target* own) {
    // Mostly the probe is its collider's own box, whose shape is made already.
    if (own && SameShapeSource(s.probe, own->box)) {
        s.shape = own->shape;
        s.reach = SweptBounds(own->bounds, Vector3::forward(), Unlimited);
        return;
    }
    s.shape = SweepShape(s.probe, Up);
    s.reach = SweptBounds(s.shape.WorldBounds(), Vector3::forward(), Unlimited);
}

void CoverGraph::AddCover(int segment, int delta) {
    Segment& s = segments_[segment];
    bool was = s.coveringHits > 0;
    s.coveringHits += delta;
    bool is = s.coveringHits > 0;
    if (was == is) return;
    for (int b : BandsOf(s)) {
        Band& band = bands_[b];
        band.coveredSegments += is ? 1 : -1;
        // The band's flag flips exactly when its count leaves or reaches zero.
        if (band.coveredSegments == (is ? 1 : 0)) MarkChanged(b);
    }
}

void CoverGraph::MarkChanged(int band) {
    Band& b = bands_[band];
    if (b.changed) return;
    b.changed = true;
    changed_.push_back(band);
}

void CoverGraph::ClearHits(int segment) {
    Segment& s = segments_[segment];
    for (const Hit& h : s.hits) {
        Target& t = targets_[h.target];
        auto& by = t.listedBy;
        by.erase(std::find(by.begin(), by.end(), segment));
        if (t.active && Counts(s, t)) AddCover(segment, -1);
    }
    s.hits.clear();
}

void CoverGraph::SweepSegment(int segment) {
    ClearHits(segment);
    Segment& s = segments_[segment];
    if (!s.hasBox) return;
    for (int i = 0; i < static_cast<int>(targets_.size()); ++i) {
        Target& t = targets_[i];
        if (!(s.mask & t.layerBit) || !t.bounds.Intersects(s.reach)) continue;
        if (auto distance = SweepDistance(s.shape, Unlimited, t.shape))
            s.hits.push_back({*distance, t.id, i});
    }
    std::stable_sort(s.hits.begin(), s.hits.end(), [](const Hit& a, const Hit& b) {
        return HitBefore(a.distance, a.id, b.distance, b.id);
    });
    for (const Hit& h : s.hits) {
        Target& t = targets_[h.target];
        t.listedBy.push_back(segment);
        if (t.active && Counts(s, t)) AddCover(segment, +1);
    }
}

void CoverGraph::Unlist(int target) {
    Target& t = targets_[target];
    for (int segment : t.listedBy) {
        Segment& s = segments_[segment];
        s.hits.erase(
            std::find_if(s.hits.begin(), s.hits.end(), [&](const Hit& h) { return h.target == target; }));
        if (t.active && Counts(s, t)) AddCover(segment, -1);
    }
    t.listedBy.clear();
}

void CoverGraph::PlaceTarget(int target) {
    Target& t = targets_[target];
    for (int segment = 0; segment < static_cast<int>(segments_.size()); ++segment) {
        Segment& s = segments_[segment];
        if (s.direct || !s.hasBox || !(s.mask & t.layerBit) || !t.bounds.Intersects(s.reach)) continue;
        auto distance = SweepDistance(s.shape, Unlimited, t.shape);
        if (!distance) continue;
        auto at = std::lower_bound(s.hits.begin(), s.hits.end(), *distance, [&](const Hit& h, float d) {
            return HitBefore(h.distance, h.id, d, t.id);
        });
        s.hits.insert(at, {*distance, t.id, target});
        t.listedBy.push_back(segment);
        if (t.active && Counts(s, t)) AddCover(segment, +1);
    }
}

void CoverGraph::SetActive(int target, bool active) {
    Target& t = targets_[target];
    if (t.active == active) return;
    t.active = active;
    for (int segment : t.listedBy)
        if (Counts(segments_[segment], t)) AddCover(segment, active ? +1 : -1);
}

void CoverGraph::SetAway(int target, bool away) {
    const Target& t = targets_[target];
    for (int p = t.firstProbe; p < t.firstProbe + t.probeCount; ++p) {
        const int segment = probeSegments_[static_cast<size_t>(p)];
        Segment& s = segments_[segment];
        if (s.away == away) continue;
        s.away = away;
        for (int b : BandsOf(s)) {
            Band& band = bands_[b];
            band.awaySegments += away ? 1 : -1;
            MarkChanged(b);
            const bool partly =
                band.awaySegments > 0 && band.awaySegments < static_cast<int>(band.segments.size());
            if (partly && !band.partlyAwayListed) {
                band.partlyAwayListed = true;
                partlyAway_.push_back(b);
            }
        }
    }
}

void CoverGraph::Validate(int segment) {
    Segment& s = segments_[segment];
    if (!s.away || s.direct) return;
    OrientedBox before = s.probe;
    bool had = s.hasBox;
    ComputeProbe(s, nullptr);
    if (s.hasBox != had || !SameBox(before, s.probe)) SweepSegment(segment);
}

void CoverGraph::FlushTarget(int target) {
    Target& t = targets_[target];
    t.pending = false;
    OrientedBox box = t.collider->WorldBox();
    Stamp(t, *t.collider);
    if (!SameBox(box, t.box)) {
        Unlist(target);
        t.box = box;
        t.shape = SweepShape(box, Up);
        t.bounds = t.shape.WorldBounds();
        PlaceTarget(target);
    }
    for (int p = t.firstProbe; p < t.firstProbe + t.probeCount; ++p) {
        const int segment = probeSegments_[static_cast<size_t>(p)];
        Segment& s = segments_[segment];
        OrientedBox before = s.probe;
        bool had = s.hasBox;
        ComputeProbe(s, &t);
        if (s.hasBox != had || !SameBox(before, s.probe)) SweepSegment(segment);
    }
}

void CoverGraph::Stamp(Target& t, const BoxCollider& c) {
    t.version = c.transform()->worldVersion();
    t.size = c.size;
    t.center = c.center;
}

bool CoverGraph::Unchanged(const Target& t, const BoxCollider& c) {
    return c.transform()->worldVersion() == t.version && c.size == t.size && c.center == t.center;
}

void CoverGraph::Flush() {
    if (pending_.empty()) return;
    // A flush can move nothing further, so the list stays as it is while it runs.
    for (int target : pending_)
        if (targets_[target].pending) FlushTarget(target);
    pending_.clear();
}

void CoverGraph::ColliderAdded(BoxCollider* c) {
    auto known = targetOfId_.find(c->GetInstanceID());
    if (known == targetOfId_.end()) {
        int t = TargetOf(c);
        PlaceTarget(t);
        SetAway(t, false);
        // Its own probes may have moved while it was away.
        targets_[t].pending = true;
        pending_.push_back(t);
        return;
    }
    int t = known->second;
    Target& target = targets_[t];
    target.collider = c;
    SetActive(t, true);
    SetAway(t, false);
    // It may have moved while it was out of the world, where no move is reported.
    if (!target.pending && !Unchanged(target, *c)) {
        target.pending = true;
        pending_.push_back(t);
    }
}

void CoverGraph::ColliderRemoved(BoxCollider* c) {
    auto known = targetOfId_.find(c->GetInstanceID());
    if (known == targetOfId_.end()) return;
    int t = known->second;
    // Settled while the collider can still be asked where it is.
    if (targets_[t].pending) FlushTarget(t);
    SetActive(t, false);
    SetAway(t, true);
    targets_[t].collider = nullptr;
}

void CoverGraph::ColliderMoved(BoxCollider* c) {
    auto known = targetOfId_.find(c->GetInstanceID());
    if (known == targetOfId_.end()) return;
    Target& t = targets_[known->second];
    if (t.pending || !t.active) return;
    t.pending = true;
    pending_.push_back(known->second);
}

void CoverGraph::WorldCleared() {
    Detach();
}

bool CoverGraph::BandIsCovered(int band) {
    Flush();
    const Band& b = bands_[band];
    if (!b.direct && b.awaySegments == 0) return b.coveredSegments > 0;
    for (int segment : b.segments)
        if (SegmentIsCovered(segment)) return true;
    return false;
}

bool CoverGraph::SegmentIsCovered(int segment) {
    Flush();
    Validate(segment);
    const Segment& s = segments_[segment];
    if (!s.direct) return s.coveringHits > 0;
    std::vector<Elastic*> bands = HitBands(segment);
    return std::any_of(bands.begin(), bands.end(), [&](Elastic* b) { return b && b != s.own; });
}

std::vector<Elastic*> CoverGraph::HitBands(int segment) {
    Flush();
    Validate(segment);
    const Segment& s = segments_[segment];
    std::vector<Elastic*> out;
    if (s.direct) {
        ElasticCollider* part = s.segment.TryGet();
        if (!part) return out;
        for (const RaycastHit& hit : part->Probe()) out.push_back(ElasticCollider::BandOf(hit.collider));
        return out;
    }
    out.reserve(s.hits.size());
    for (const Hit& h : s.hits)
        if (const Target& t = targets_[h.target]; t.active) out.push_back(t.band);
    return out;
}

std::vector<int> CoverGraph::TakeChangedBands() {
    // Moves still pending would flip flags only at the next answer.
    Flush();
    std::vector<int> out;
    out.swap(changed_);
    for (int b : out) bands_[b].changed = false;
    out.insert(out.end(), unwatched_.begin(), unwatched_.end());
    // A partly away band's away segments answer from boxes that may have moved unreported.
    std::erase_if(partlyAway_, [&](int b) {
        Band& band = bands_[b];
        const bool partly =
            band.awaySegments > 0 && band.awaySegments < static_cast<int>(band.segments.size());
        band.partlyAwayListed = partly;
        if (partly) out.push_back(b);
        return !partly;
    });
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

int CoverGraph::IndexOf(const Elastic* band) const {
    return band && band->coverGraph_ == this ? band->coverIndex_ : -1;
}

int CoverGraph::EdgeCount() const {
    int edges = 0;
    for (const Segment& s : segments_) edges += static_cast<int>(s.hits.size());
    return edges;
}
