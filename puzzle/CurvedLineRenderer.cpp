/*
 * Gathers the control points in the object's hierarchy, compares their positions with those of the
 * last build and, when one has moved, smooths the four groups into one polyline for the line
 * renderer and the spline. Both entry points collect first and rebuild second, since the rebuild
 * decides from the positions just collected. The groups are not filled here: they are used as
 * wired.
 */
#include "puzzle/CurvedLineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/LineSmoother.h"

REGISTER_COMPONENT(CurvedLineRenderer);

void CurvedLineRenderer::Start() {
    line = GetComponent<LineRenderer>();
    GetPoints();
    SetPointsToLine();
}

void CurvedLineRenderer::EditorSetup() {
    GetPoints();
    SetPointsToLine();
}

void CurvedLineRenderer::GetPoints() {
    linePoints.clear();
    linePositions.clear();
    for (CurvedLinePoint* p : gameObject()->GetComponentsInChildren<CurvedLinePoint>()) {
        linePoints.push_back(p);
        linePositions.push_back(p->transform()->position());
    }
}

void CurvedLineRenderer::SetPointsToLine() {
    // A changed count discards the old positions, so each point is then compared with the origin.
    // With equal counts the squared shift decides: 0.001 squares to 1e-6 and rebuilds, 0.000001
    // squares to 1e-12 and does not.
    if (linePositionsOld.size() != linePositions.size())
        linePositionsOld.assign(linePositions.size(), Vector3::zero());
    bool moved = false;
    for (size_t i = 0; i < linePositions.size() && !moved; ++i)
        moved = (linePositions[i] - linePositionsOld[i]).sqrMagnitude() >= moveTolerance;
    if (!moved) return;

    std::vector<Vector3> positions;
    for (auto [group, size] : {std::pair{&curveA, lineASegmentSize}, std::pair{&curveB, lineBSegmentSize},
                               std::pair{&curveC, lineCSegmentSize}, std::pair{&curveD, lineDSegmentSize}}) {
        std::vector<Vector3> part = LineSmoother::SmoothLine(*group, size);
        positions.insert(positions.end(), part.begin(), part.end());
    }

    if (line) {
        line->SetPositionCount(static_cast<int>(positions.size()));
        line->SetPositions(positions);
    }
    if (splineComputer) {
        std::vector<SplinePoint> points;
        points.reserve(positions.size());
        for (const Vector3& p : positions) points.emplace_back(p);
        splineComputer->SetPoints(points, SplineSpace::World);
    }
    // Stored only after a rebuild, so shifts too small to count add up against the last built
    // shape.
    linePositionsOld = linePositions;
}

void CurvedLineRenderer::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("line", line);
    v("splineComputer", splineComputer);
    v("curveA", curveA);
    v("curveB", curveB);
    v("curveC", curveC);
    v("curveD", curveD);
    v("lineASegmentSize", lineASegmentSize);
    v("lineBSegmentSize", lineBSegmentSize);
    v("lineCSegmentSize", lineCSegmentSize);
    v("lineDSegmentSize", lineDSegmentSize);
    v("linePoints", linePoints);
    v("linePositions", linePositions);
    v("linePositionsOld", linePositionsOld);
}
