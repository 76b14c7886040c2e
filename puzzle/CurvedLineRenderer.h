// Builds a band's curve from its control points: four groups, each smoothed into a dense polyline, joined
// end to end into the line renderer and, one spline point per position, into the spline that the band's
// tube follows. Nothing runs per frame; the curve is built when the board is prepared and, if its points
// moved since, on the first frame.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Spline.h"
#include "puzzle/CurvedLinePoint.h"

class CurvedLineRenderer : public Behaviour {
  public:
    // Squared distance from which a control point counts as moved.
    static constexpr float moveTolerance = 1e-10f;

    // Receives the joined polyline.
    Ref<LineRenderer> line;
    // Receives one spline point per polyline point.
    Ref<Spline> splineComputer;
    // The four groups of control points, in order.
    std::vector<Ref<CurvedLinePoint>> curveA, curveB, curveC, curveD;
    // Target spacing of the smoothed points of each group.
    float lineASegmentSize = 0.15f;
    float lineBSegmentSize = 0.15f;
    float lineCSegmentSize = 0.15f;
    float lineDSegmentSize = 0.15f;
    // Every control point under this object, and their world positions.
    std::vector<Ref<CurvedLinePoint>> linePoints;
    std::vector<Vector3> linePositions;
    // The positions the last rebuild was made from.
    std::vector<Vector3> linePositionsOld;

    // Takes the line renderer of this object, collects the points and rebuilds if they moved.
    void Start() override;
    // Collects the points and rebuilds if they moved, with `line` as wired; board preparation calls it
    // before the first frame.
    void EditorSetup();
    // linePoints = every CurvedLinePoint on this object and its active descendants, in hierarchy order;
    // linePositions = their world positions.
    void GetPoints();
    // Rebuilds the line and the spline when any point moved since the last rebuild.
    void SetPointsToLine();

    void Fields(FieldVisitor& v) override;
};
