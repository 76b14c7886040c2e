#include "tools/BandShape.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float RadToDeg = 180.0f / 3.14159265358979f;

// The outward side of a straight run of an anticlockwise loop: to the right of its direction.
Vector2 OutwardNormal(Vector2 from, Vector2 to) {
    const Vector2 d = (to - from).normalized();
    return {d.y, -d.x};
}

float AngleOf(Vector2 v) {
    return std::atan2(v.y, v.x) * RadToDeg;
}

// A row of segments of the given width from `from` to `to`, reaching `reach` past both ends.
void AddSegments(BandShape& shape, Vector2 from, Vector2 to, float width, float reach,
                 const BandShape::Style& style) {
    const Vector2 dir = (to - from).normalized();
    const Vector2 a = from - dir * reach, b = to + dir * reach;
    const float span = Vector2::Distance(a, b);
    const int count = std::max(1, static_cast<int>(std::ceil(span / style.segmentLength - 1e-4f)));
    for (int s = 0; s < count; ++s) {
        PlanarBox box;
        box.centre = Vector2::LerpUnclamped(a, b, (static_cast<float>(s) + 0.5f) / static_cast<float>(count));
        box.length = span / static_cast<float>(count);
        box.width = width;
        box.angle = AngleOf(dir);
        shape.segments.push_back(box);
    }
}
}  // namespace

BandShape BandShape::AroundNails(const std::vector<Vector2>& hull, const Style& style) {
    BandShape shape;
    const size_t k = hull.size();
    if (k < 2) return shape;
    const float r = style.wrapRadius;

    std::vector<Vector2> normals(k);
    for (size_t i = 0; i < k; ++i) normals[i] = OutwardNormal(hull[i], hull[(i + 1) % k]);

    // Each group starts where its straight run leaves nail i, so group i's first point has index starts[i].
    std::vector<int> starts(k);
    for (size_t i = 0; i < k; ++i) {
        const Vector2 from = hull[i], to = hull[(i + 1) % k];
        const Vector2 n = normals[i];
        const Vector2 start = from + n * r, end = to + n * r;

        std::vector<int> group;
        starts[i] = static_cast<int>(shape.points.size());
        group.push_back(starts[i]);
        shape.points.push_back(start);
        const float length = Vector2::Distance(start, end);
        const int pieces = std::max(1, static_cast<int>(std::ceil(length / style.edgePointSpacing - 1e-4f)));
        for (int p = 1; p <= pieces; ++p) {
            group.push_back(static_cast<int>(shape.points.size()));
            shape.points.push_back(Vector2::LerpUnclamped(start, end, static_cast<float>(p) / pieces));
        }

        // Round nail i + 1, anticlockwise from this run's normal to the next one's.
        const Vector2 next = normals[(i + 1) % k];
        float turn = AngleOf(next) - AngleOf(n);
        while (turn <= 0.0f) turn += 360.0f;
        if (k == 2) turn = 180.0f;
        const int steps = std::max(1, static_cast<int>(std::ceil(turn / style.cornerStep - 1e-4f)));
        const float base = AngleOf(n);
        for (int s = 1; s < steps; ++s) {
            const float a = (base + turn * static_cast<float>(s) / steps) / RadToDeg;
            group.push_back(static_cast<int>(shape.points.size()));
            shape.points.push_back(to + Vector2{std::cos(a), std::sin(a)} * r);
        }
        shape.groups.push_back(std::move(group));

        // Segments over the straight run, reaching a little way round both nails. The two runs of a band
        // over two nails lie side by side and share one row of wider segments along the nails' line.
        if (k != 2) AddSegments(shape, start, end, style.segmentWidth, r * style.segmentEndReach, style);
    }
    if (k == 2)
        AddSegments(shape, hull[0], hull[1], 2.0f * r + style.segmentWidth,
                    r * (1.0f + style.segmentEndReach), style);
    // Every group ends with the next group's first point; the last one closes the loop on the first.
    for (size_t i = 0; i < k; ++i) shape.groups[i].push_back(starts[(i + 1) % k]);
    shape.groups.back().push_back(starts[0]);
    return shape;
}
