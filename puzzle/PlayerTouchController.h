// Turns a tap on the screen into a touch of one band segment: sweeps a small box from in front of the
// board down through it at the pointer and picks the nearest uncovered segment, else the highest covered
// one. Works only while the game state is Play.
#pragma once

#include <optional>
#include <vector>

#include "kit/SceneSingleton.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "puzzle/ElasticCollider.h"

class PlayerTouchController : public Vek::SceneSingleton<PlayerTouchController> {
  public:
    // Layers of band segments.
    int elasticLayer = 0;
    // Half extents of the tap probe box along world x, y and z.
    Vector3 castSizeVector;

    // Where a probe hit lies against the tap, as the choice compares hits.
    struct Reach {
        // Board-plane distance from the segment's position to the tap.
        float segmentDistance = 0.0f;
        // How far the tap lies outside the band's drawn tube (negative inside); none when not drawn.
        std::optional<float> tubeDistance;
        // The segment's height.
        float z = 0.0f;
    };

    // A segment a tap would touch, and the touch point it would get.
    struct Pick {
        ElasticCollider* segment = nullptr;
        Vector3 point;
    };

    // On the frame the primary pointer goes down, probes at it and touches the chosen segment.
    void Update() override;

    // What a tap at these screen pixels would touch, seen through that camera (the main one when none is
    // given), through the same probe and choice as a real tap, touching nothing (no segment: the tap
    // would do nothing).
    Pick PickAt(Vector2 screenPixels, const Camera* camera = nullptr) const;
    // Picks among the probe hits and touches the winner (uncovered first) with the touch point.
    void CheckClosestElastics(const std::vector<RaycastHit>& hits, Vector2 tapPosition);
    // The choice of CheckClosestElastics, without the touch.
    static Pick Choose(const std::vector<RaycastHit>& hits, Vector2 tapPosition);
    // a when it is strictly nearer the tap in the XY plane, else b (see Nearer).
    static ElasticCollider* GetClosest(ElasticCollider* a, ElasticCollider* b, Vector2 tapPosition);
    static Reach ReachOf(const ElasticCollider* segment, Vector2 tapPosition);
    // Whether a lies strictly nearer the tap than b: nearer the band's drawn tube when both bands are
    // drawn (of two tubes under the finger, the higher), else nearer the segment's position.
    static bool Nearer(const Reach& a, const Reach& b);
    // The higher of the two (greater world z); at equal height as GetClosest.
    static ElasticCollider* GetClosestAndHighest(ElasticCollider* a, ElasticCollider* b, Vector2 tapPosition);

    void Fields(FieldVisitor& v) override;

  private:
    // The probe's hits at the screen point, and the tap position in the board plane.
    std::vector<RaycastHit> Probe(const Camera& camera, Vector2 screenPixels, Vector2& tapPosition) const;
};
