// One box-shaped touch segment of a band. It takes taps from the touch picker and probes along +Z for the
// segments of other bands lying over it.
#pragma once

#include <vector>

#include "kit/MulticastEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"

class CoverGraph;
class Elastic;

class ElasticCollider : public Behaviour {
  public:
    // Layers probed for other bands' segments.
    int elasticLayer = 0;
    // The segment's collider; its size gives the probe box.
    Ref<BoxCollider> coll;
    // Called with the touch point when the touch picker chooses this segment; the band listens here.
    Vek::Events::MulticastEvent<void(Vector3)> OnPlayerTouch;

    // True when a segment of another band lies over this one or touches it. Writes the colour of every
    // hit band to the information log and sends the number of hits.
    bool IsBehindElastic();
    // The other bands hit by the probe, one entry per hit, in the probe's order; writes no log.
    std::vector<Elastic*> ElasticsOnTop();
    // The same added to out; with distinct, only bands not in out yet (a band's list over all its segments).
    void AddElasticsOnTop(std::vector<Elastic*>& out, bool distinct);
    // Calls the OnPlayerTouch listeners with the point.
    void GotTouched(Vector3 touchPoint);

    // The band a scene object belongs to: the Elastic on it or on its nearest ancestor that has one.
    static Elastic* BandOf(const Component* part);

    void Fields(FieldVisitor& v) override;

  private:
    friend class CoverGraph;
    // The bands of the probe's hits in the probe's order, null for a collider of no band: read from the
    // board's cover graph when there is one, else swept.
    std::vector<Elastic*> ProbeBands() const;
    // One box sweep from the segment's position along +Z, unlimited, reporting start overlaps too.
    std::vector<RaycastHit> Probe() const;

    CoverGraph* coverGraph_ = nullptr;
    int coverIndex_ = -1;
};
