// Which band segments lie over which, kept beside the physics world so that judging a band reads a count
// instead of sweeping boxes.
//
// Built once for a board's bands: for every segment, the hits its probe (the collider's box swept along
// +Z from the segment, unlimited) would report, in the probe's order, for every collider known to the
// graph, on the board or not. Colliders leaving and joining the world (a band taken, an undo) only flip a
// flag and adjust the counts of the segments that list them; a collider that moves (a refusal shake, a
// turn) is placed again, and a segment whose own box moved sweeps again. Answers are those of the sweeps
// against the world as it is now: the same hits in the same order, so the same covered flags and the same
// debug lines.
//
// Layers and the band a collider belongs to are read when the graph first meets the collider; nothing in
// play changes either. A segment whose box is not its own transform's collider is answered by its sweep.
#pragma once

#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsGeometry.h"

class Elastic;
class ElasticCollider;
class GameObject;

class CoverGraph : public PhysicsObserver {
  public:
    // Works out the graph for these bands and attaches it to them and to their segments.
    explicit CoverGraph(const std::vector<Elastic*>& bands);
    ~CoverGraph() override;
    CoverGraph(const CoverGraph&) = delete;
    CoverGraph& operator=(const CoverGraph&) = delete;

    // True when the band's probes, asked segment by segment, would find another band.
    bool BandIsCovered(int band);
    // True when the segment's probe would hit a segment of another band.
    bool SegmentIsCovered(int segment);
    // The band of every hit the segment's probe would report now, in its order (null for a collider
    // that belongs to no band).
    std::vector<Elastic*> HitBands(int segment);

    // Graph edges: hits listed over every segment, on the board or not.
    int EdgeCount() const;

    // The bands whose answer may differ from the last time they were taken, in band order, and forgets
    // them: those whose covered flag flipped, whose segments left or joined the world, and those the
    // graph cannot watch (answered by their own sweeps, or without segments).
    std::vector<int> TakeChangedBands();
    // The band's index in the graph (the order of the bands it was made for), -1 for a band not in it.
    int IndexOf(const Elastic* band) const;
    // False once the world was cleared under it: bands then sweep for themselves.
    bool Attached() const { return attached_; }

    void ColliderAdded(BoxCollider* c) override;
    void ColliderRemoved(BoxCollider* c) override;
    void ColliderMoved(BoxCollider* c) override;
    void WorldCleared() override;

  private:
    struct Target {
        BoxCollider* collider = nullptr;  // valid while active
        int id = 0;
        int layerBit = 0;
        Elastic* band = nullptr;
        bool active = false;
        bool pending = false;  // moved since the last answer
        OrientedBox box;
        SweepShape shape;
        Aabb bounds;
        // What the box was worked out from: the transform's world version, the collider's size and centre.
        unsigned long version = 0;
        Vector3 size, center;
        std::vector<int> listedBy;  // segments whose hits hold this target
        // Segments whose probe box is this collider: probeSegments_[firstProbe, firstProbe + probeCount).
        int firstProbe = 0;
        int probeCount = 0;
    };
    struct Hit {
        float distance = 0;
        int id = 0;
        int target = 0;
    };
    struct Segment {
        Ref<ElasticCollider> segment;
        Elastic* own = nullptr;
        int mask = 0;
        // Answered by the segment's own sweep: its box does not move with a collider the world reports.
        bool direct = false;
        bool hasBox = false;
        // Its own collider is out of the world, where its moves go unreported: checked when asked.
        bool away = true;
        OrientedBox probe;
        SweepShape shape;
        Aabb reach;  // bounds of the probe's whole sweep
        std::vector<Hit> hits;
        int coveringHits = 0;  // active hits of other bands
        // The bands that list the segment: segmentBands_[firstBand, firstBand + bandCount).
        int firstBand = 0;
        int bandCount = 0;
    };
    struct Band {
        Ref<Elastic> band;
        std::vector<int> segments;
        int coveredSegments = 0;
        int awaySegments = 0;
        bool direct = false;
        bool changed = false;
        // On the list of bands with some segments away and some not.
        bool partlyAwayListed = false;
    };

    // Every segment's hits among the targets, all in the world while the graph is worked out.
    void FirstHits();
    int SegmentOf(ElasticCollider* segment);
    std::span<const int> BandsOf(const Segment& s) const {
        return {segmentBands_.data() + s.firstBand, static_cast<size_t>(s.bandCount)};
    }
    // The shapes of every target and probe, once the engine has been read.
    void MakeShapes();
    static void ShapeTarget(Target& t);
    // Lists the probes of a collider met after the graph was built.
    void ListStrayProbes(Target& t);
    Elastic* BandOf(const Component* part);
    Elastic* BandOfObject(const GameObject* object);
    int TargetOf(BoxCollider* c);
    // own: the target of the segment's collider, if the graph knows it, up to date.
    void ComputeProbe(Segment& s, const Target* own);
    // ComputeProbe in its two steps: the probe's box, read from the engine (false when the segment has
    // none), then its shape. fresh: the target of the segment's collider, its box just read from the
    // engine, or null.
    bool ProbeBox(Segment& s, const Target* fresh);
    void ShapeProbe(Segment& s, const Target* own);
    void SweepSegment(int segment);
    void PlaceTarget(int target);
    void Unlist(int target);
    void ClearHits(int segment);
    bool Counts(const Segment& s, const Target& t) const { return t.band && t.band != s.own; }
    void AddCover(int segment, int delta);
    void MarkChanged(int band);
    void SetActive(int target, bool active);
    void SetAway(int target, bool away);
    // Sweeps an away segment again when its box moved while it was away.
    void Validate(int segment);
    // Brings the graph up to date with the colliders that moved since the last answer.
    void Flush();
    void FlushTarget(int target);
    static void Stamp(Target& t, const BoxCollider& c);
    static bool Unchanged(const Target& t, const BoxCollider& c);
    void Detach();

    std::vector<Target> targets_;
    std::vector<Segment> segments_;
    std::vector<Band> bands_;
    std::unordered_map<int, int> targetOfId_;
    std::vector<int> probeSegments_;
    std::vector<int> segmentBands_;
    // While the graph is built: (target, segment) of each probe whose box is a known target's collider.
    std::vector<std::pair<int, int>> probeOf_;
    // (collider instance id, segment) of the probes whose collider was out of the world when the graph
    // was built.
    std::vector<std::pair<int, int>> strayProbes_;
    std::vector<int> pending_;
    // Bands marked changed since the last TakeChangedBands; the bands asked every time; the bands that
    // may be partly away (their own boxes can move unreported).
    std::vector<int> changed_;
    std::vector<int> unwatched_;
    std::vector<int> partlyAway_;
    bool attached_ = true;
    // The band of each object met while the graph is built.
    bool building_ = false;
    std::unordered_map<const GameObject*, Elastic*> bandOfObject_;
    const GameObject* lastObject_ = nullptr;
    Elastic* lastBand_ = nullptr;
};
