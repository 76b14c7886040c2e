/*
 * Answers questions about points, segments and turned rectangles in the plane, without keeping
 * state. The hull is built from the sign of Cross, and the rectangle test projects the corners of
 * both boxes onto their side directions.
 */
#include "tools/PlanarGeometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
constexpr float DegToRad = 3.14159265358979f / 180.0f;

// The rectangle's two unit axes and its four corners.
struct Corners {
    Vector2 axisX, axisY;
    Vector2 at[4];
};

Corners CornersOf(const PlanarBox& box) {
    Corners c;
    const float a = box.angle * DegToRad;
    c.axisX = {std::cos(a), std::sin(a)};
    // The x axis turned a quarter anticlockwise, which is a unit vector without more trigonometry.
    c.axisY = {-c.axisX.y, c.axisX.x};
    const Vector2 hx = c.axisX * (box.length * 0.5f), hy = c.axisY * (box.width * 0.5f);
    c.at[0] = box.centre + hx + hy;
    c.at[1] = box.centre + hx - hy;
    c.at[2] = box.centre - hx - hy;
    c.at[3] = box.centre - hx + hy;
    return c;
}

// True when the projections of both corner sets onto the axis are apart.
bool SeparatedAlong(Vector2 axis, const Corners& a, const Corners& b) {
    float minA = INFINITY, maxA = -INFINITY, minB = INFINITY, maxB = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        const float pa = Vector2::Dot(a.at[i], axis), pb = Vector2::Dot(b.at[i], axis);
        minA = std::min(minA, pa);
        maxA = std::max(maxA, pa);
        minB = std::min(minB, pb);
        maxB = std::max(maxB, pb);
    }
    // Strict comparisons: intervals that only meet at an end are not apart, so touching boxes
    // overlap.
    return maxA < minB || maxB < minA;
}
}  // namespace

float PlanarGeometry::Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

std::vector<int> PlanarGeometry::ConvexHull(const std::vector<Vector2>& points) {
    std::vector<int> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const Vector2 p = points[static_cast<size_t>(a)], q = points[static_cast<size_t>(b)];
        return p.x != q.x ? p.x < q.x : p.y < q.y;
    });
    // Sorting has put equal points side by side, which std::unique needs. One index of each group
    // survives.
    order.erase(std::unique(order.begin(), order.end(),
                            [&](int a, int b) {
                                return points[static_cast<size_t>(a)] == points[static_cast<size_t>(b)];
                            }),
                order.end());
    // One or two distinct points have no turn to test and are returned in sorted order.
    if (order.size() < 3) return order;
    // Monotone chain over the points sorted by x, then y: the lower chain left to right, then the upper one
    // back.
    std::vector<int> hull;
    auto at = [&](int i) { return points[static_cast<size_t>(i)]; };
    // Adds one chain to hull. The floor keeps the popping inside this chain, so the upper one
    // cannot eat corners of the lower one.
    auto build = [&](auto begin, auto end) {
        const size_t floor = hull.size();
        for (auto it = begin; it != end; ++it) {
            // Zero or less means a right turn or a straight line, so the middle point is no
            // corner: for (0,0), (1,0), (2,0) the product is 0 and (1,0) goes.
            while (hull.size() >= floor + 2 &&
                   Cross(at(hull[hull.size() - 2]), at(hull.back()), at(*it)) <= 0.0f)
                hull.pop_back();
            hull.push_back(*it);
        }
        // The last point of a chain is the first of the other, so it is dropped here to appear
        // once.
        hull.pop_back();
    };
    build(order.begin(), order.end());
    build(order.rbegin(), order.rend());
    return hull;
}

float PlanarGeometry::DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float lengthSquared = Vector2::Dot(ab, ab);
    // Both ends coincide; dividing by the squared length would fail.
    if (lengthSquared <= 0.0f) return Vector2::Distance(p, a);
    // The clamp keeps the nearest point on the segment. For p (7,4), a (0,0), b (4,0), t is 28/16
    // = 1.75, cut to 1, so the distance is measured to b and is 5.
    const float t = std::clamp(Vector2::Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
    return Vector2::Distance(p, a + ab * t);
}

bool PlanarGeometry::Overlap(const PlanarBox& a, const PlanarBox& b) {
    const Corners ca = CornersOf(a), cb = CornersOf(b);
    // Opposite sides are parallel, so two axes per box cover every side direction; one separating
    // axis settles the answer.
    for (Vector2 axis : {ca.axisX, ca.axisY, cb.axisX, cb.axisY})
        if (SeparatedAlong(axis, ca, cb)) return false;
    return true;
}

Vector2 PlanarGeometry::Rotate(Vector2 point, Vector2 pivot, float degrees) {
    const float a = degrees * DegToRad, c = std::cos(a), s = std::sin(a);
    const Vector2 d = point - pivot;
    return pivot + Vector2{d.x * c - d.y * s, d.x * s + d.y * c};
}
