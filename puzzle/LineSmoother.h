// Turns a few control points into a dense, smooth polyline: cubic Hermite curves with smoothed tangents
// through the points, sampled about every segmentSize along each stretch.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

class CurvedLinePoint;

class LineSmoother {
  public:
    LineSmoother() = delete;

    // SmoothLine over the world positions of the points, in order (missing points are left out).
    static std::vector<Vector3> SmoothLine(const std::vector<Ref<CurvedLinePoint>>& points,
                                           float segmentSize);

    // Each point followed by k − 1 points of the curve towards the next one, k being the stretch's length
    // divided by segmentSize and truncated (none when that is below 2 or not a finite number); the
    // returned line stops before the last point. An empty input gives an empty line.
    static std::vector<Vector3> SmoothLine(const std::vector<Vector3>& points, float segmentSize);
};
