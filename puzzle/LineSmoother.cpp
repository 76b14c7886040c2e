/*
 * Keys x, y and z in three separate curves over the point index, then samples them between
 * neighbouring points. The overload for scene points only gathers positions and hands them to the
 * vector overload, which does the work.
 */
#include "puzzle/LineSmoother.h"

#include <cmath>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Transform.h"
#include "puzzle/CurvedLinePoint.h"

std::vector<Vector3> LineSmoother::SmoothLine(const std::vector<Ref<CurvedLinePoint>>& points,
                                              float segmentSize) {
    std::vector<Vector3> positions;
    positions.reserve(points.size());
    for (const Ref<CurvedLinePoint>& p : points)
        if (p) positions.push_back(p->transform()->position());
    return SmoothLine(positions, segmentSize);
}

namespace {
// Points to put between two control points: 0 when the quotient is not a usable whole number.
int Steps(float distance, float segmentSize) {
    // A zero segmentSize gives infinity or NaN here; casting those, or a value past the int range,
    // is undefined, so they are turned away first.
    float quotient = distance / segmentSize;
    if (!std::isfinite(quotient) || quotient < 0.0f || quotient >= 2147483648.0f) return 0;
    return static_cast<int>(quotient);
}
}  // namespace

std::vector<Vector3> LineSmoother::SmoothLine(const std::vector<Vector3>& points, float segmentSize) {
    const int n = static_cast<int>(points.size());
    // Without this return an empty input would reach pop_back on an empty vector, which is
    // undefined.
    if (n == 0) return {};
    AnimationCurve x, y, z;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i);
        x.AddKey(t, points[i].x);
        y.AddKey(t, points[i].y);
        z.AddKey(t, points[i].z);
    }
    for (int i = 0; i < n; ++i) {
        x.SmoothTangents(i, 0.0f);
        y.SmoothTangents(i, 0.0f);
        z.SmoothTangents(i, 0.0f);
    }

    std::vector<Vector3> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(points[i]);
        if (i + 1 >= n) break;
        int k = Steps(Vector3::Distance(points[i], points[i + 1]), segmentSize);
        // Starts at 1 because the control point is already out: length 1 with segmentSize 0.25
        // gives k = 4 and samples at i + 0.25, i + 0.5 and i + 0.75.
        for (int s = 1; s < k; ++s) {
            float t = static_cast<float>(i) + static_cast<float>(s) / static_cast<float>(k);
            out.push_back({x.Evaluate(t), y.Evaluate(t), z.Evaluate(t)});
        }
    }
    // A single point is dropped too, so it gives an empty line.
    out.pop_back();  // the group's last control point: the next group starts there
    return out;
}
