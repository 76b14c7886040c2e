// Turns a tap on the screen into a touch of one band segment: sweeps a small box from in front of the
// board down through it at the pointer and picks the nearest uncovered segment, else the highest covered
// one. Works only while the game state is Play.
#pragma once

#include <vector>

#include "kit/SceneSingleton.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"
#include "puzzle/ElasticCollider.h"

class PlayerTouchController : public Vek::SceneSingleton<PlayerTouchController> {
  public:
    // Layers of band segments.
    int elasticLayer = 0;
    // Half extents of the tap probe box along world x, y and z.
    Vector3 castSizeVector;

    // On the frame the primary pointer goes down, probes at it and touches the chosen segment.
    void Update() override;

    // Picks among the probe hits and touches the winner (uncovered first) with the touch point.
    void CheckClosestElastics(const std::vector<RaycastHit>& hits, Vector2 tapPosition);
    // a when it is strictly nearer the tap in the XY plane, else b.
    static ElasticCollider* GetClosest(ElasticCollider* a, ElasticCollider* b, Vector2 tapPosition);
    // The higher of the two (greater world z); at equal height as GetClosest.
    static ElasticCollider* GetClosestAndHighest(ElasticCollider* a, ElasticCollider* b, Vector2 tapPosition);

    void Fields(FieldVisitor& v) override;
};
