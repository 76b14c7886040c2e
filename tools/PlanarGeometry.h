// Flat geometry of the board plane (world x and y) used by the board generator.
#pragma once

#include <vector>

#include "platform/core/Math.h"

// A rectangle turned about its centre: a band segment as seen from above.
struct PlanarBox {
    Vector2 centre;
    // Full length along the box's own x axis and full width across it.
    float length = 0.0f;
    float width = 0.0f;
    // Turn of the box's x axis from world x, in degrees.
    float angle = 0.0f;
};

class PlanarGeometry {
  public:
    // z of the cross product (b - a) × (c - a): positive when a, b, c turn anticlockwise.
    static float Cross(Vector2 a, Vector2 b, Vector2 c);
    // Indices of the convex hull's corners, anticlockwise from the leftmost (then lowest) point; points on an
    // edge between two corners are left out.
    static std::vector<int> ConvexHull(const std::vector<Vector2>& points);
    // Distance from p to the segment from a to b.
    static float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b);
    // True when the two rectangles share any area (separating-axis test; touching edges count).
    static bool Overlap(const PlanarBox& a, const PlanarBox& b);
    // The point turned by `degrees` anticlockwise about `pivot`.
    static Vector2 Rotate(Vector2 point, Vector2 pivot, float degrees);
};
