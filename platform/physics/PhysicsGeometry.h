// Engine-independent geometry of the physics queries: boxes, exact box sweeps, ray casts, hit order.
//
// Sections: bounds (Aabb) - oriented boxes - box sweep - ray cast - hit order.
//
// Conventions shared by every query here:
// - Half extents are taken by magnitude, so a box authored with a negative size is the same box.
// - Contact is inclusive: boxes that only touch (within ContactSkin) count as hitting.
// - A maximum distance of +infinity means "unlimited"; a negative one sweeps nothing, so only a start
//   overlap can hit; NaN hits nothing.
#pragma once

#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/Math.h"

// World-axis-aligned bounds; may be infinite along an axis (an unlimited sweep).
struct Aabb {
    Vector3 min;
    Vector3 max;

    // Bounds of a centre and half extents.
    static Aabb FromCenterExtents(Vector3 center, Vector3 halfExtents);
    // True when the two closed boxes share at least one point.
    bool Intersects(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    // True when other lies completely inside this box.
    bool Contains(const Aabb& other) const;
    // Smallest box holding both.
    static Aabb Union(const Aabb& a, const Aabb& b);
    // This box grown by margin on every side.
    Aabb Expanded(float margin) const;
    // Sum of the three edge lengths; the tree's insertion cost (proportional to half the surface area).
    float Perimeter() const;
    // Entry distance of a ray segment [0, maxDistance] into the box, or nothing; 0 when it starts inside.
    std::optional<float> RayEntry(Vector3 origin, Vector3 direction, float maxDistance) const;
};

// A box with its own orientation, as a box collider is in the world.
struct OrientedBox {
    Vector3 center;
    Vector3 halfExtents;
    Quaternion orientation = Quaternion::identity();

    // The box's local x, y and z axes in world space, unit length.
    std::array<Vector3, 3> Axes() const;
    // World bounds of the box.
    Aabb WorldBounds() const;
    // The point of the box (surface or inside) nearest to p; p itself when p is inside.
    Vector3 ClosestPoint(Vector3 p) const;
};

// Where a query met a box.
struct SweepHit {
    float distance = 0;  // along the query direction; 0 for a start overlap
    Vector3 point;       // on the target (see the query for which point)
    Vector3 normal;      // target surface normal facing the query; -direction for a start overlap
};

// Tolerance within which boxes, or a ray and a box, count as touching (world units).
inline constexpr float ContactSkin = 1e-5f;

// Bounds of a box moved along direction from distance 0 to maxDistance (infinite for an unlimited sweep).
Aabb SweptBounds(const Aabb& start, Vector3 direction, float maxDistance);

// A box made ready for sweeps along one direction: what the sweep reads of the box alone (its axes, half
// extents by magnitude, and per axis, its own and crossed with the direction, the length, the box's own
// projected radius and the sweep's speed) worked out once. SweepDistance between shapes
// gives bit for bit what SweepBox gives for the boxes they were made from.
struct SweepShape {
    // Three axes side by side, axis i in lane i, so that a pair's axes load as vectors. The fourth lane
    // is padding of length 0, which the test skips.
    struct Axes {
        alignas(16) float x[4] = {}, y[4] = {}, z[4] = {};
        alignas(16) float length[4] = {}, ownRadius[4] = {};
        alignas(16) float speed[4] = {};  // of the sweep along the axis

        Vector3 Axis(int i) const { return {x[i], y[i], z[i]}; }
    };

    SweepShape() = default;
    // unitDirection is the sweep's direction as SweepBox normalises it.
    SweepShape(const OrientedBox& box, Vector3 unitDirection);
    // The box's world bounds, the same as OrientedBox::WorldBounds gives for the box it was made from.
    Aabb WorldBounds() const;

    Vector3 center;
    Vector3 half;
    Vector3 direction;
    Axes own;
    Axes swept;           // Cross(direction, own axis)
    bool finite = false;  // every number above is finite
};

// Exact first contact of `moving` swept along `direction` over [0, maxDistance] with `target`.
// A box that already overlaps the target at the start hits at distance 0. The point is the target's point
// nearest to the moving box's centre at the contact: on the target's surface for a contact during the
// sweep, and the start centre itself when that centre lies inside the target. direction need not be unit
// (it is normalised); a zero direction tests the start overlap only.
std::optional<SweepHit> SweepBox(const OrientedBox& moving, Vector3 direction, float maxDistance,
                                 const OrientedBox& target);

// The distance of SweepBox's hit for these shapes, made for the same direction, or nothing where it
// reports none.
std::optional<float> SweepDistance(const SweepShape& moving, float maxDistance, const SweepShape& target);

// First point of the ray segment [0, maxDistance] on the box; a ray that starts inside hits at distance 0,
// at its origin.
std::optional<SweepHit> RayBox(const Ray& ray, float maxDistance, const OrientedBox& box);

// A hit of a query on the collider with the given id.
struct KeyedHit {
    int id = 0;
    SweepHit hit;
};

// The order in which queries report hits: nearer first, equal distances by id ascending. Callers pass ids
// in collider creation order, so ties come back oldest collider first, the same on every run.
inline bool HitOrderLess(float distanceA, int idA, float distanceB, int idB) {
    if (distanceA != distanceB) return distanceA < distanceB;
    return idA < idB;
}
// Sorts hits into HitOrderLess order (stable, so hits with the same id and distance keep their order).
void SortHits(std::vector<KeyedHit>& hits);
