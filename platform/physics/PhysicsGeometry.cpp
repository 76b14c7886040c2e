#include "platform/physics/PhysicsGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Float error of an axis built as a cross product of unit vectors, relative to the boxes' size. It inflates
// the radii on such axes so that nearly parallel edges cannot invent a separation out of rounding; on a
// well-conditioned axis the inflation is far below ContactSkin.
constexpr float kCrossAxisNoise = 1e-6f;
// Projected speed (per unit of axis length) below which a motion counts as parallel to an axis. Without
// it a rounding-level speed would turn "never meets" into a contact a billion units away.
constexpr float kParallelSpeed = 1e-6f;

Vector3 AbsHalfExtents(Vector3 h) {
    return {std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)};
}

// Narrows [enter, exit] to where origin + t * direction lies within [lo, hi] on one axis; false when it
// never does.
bool ClipSlab(float origin, float direction, float lo, float hi, float& enter, float& exit, bool& entered) {
    if (std::fabs(direction) < kParallelSpeed) return origin >= lo && origin <= hi;
    float t0 = (lo - origin) / direction;
    float t1 = (hi - origin) / direction;
    if (t0 > t1) std::swap(t0, t1);
    entered = t0 > enter;
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    return enter <= exit;
}

// Half the extent of the box's projection on axis, scaled by the axis' length.
inline float Radius(const std::array<SweepShape::Axis, 3>& axes, Vector3 h, Vector3 axis) {
    return h.x * std::fabs(Vector3::Dot(axes[0].axis, axis)) +
           h.y * std::fabs(Vector3::Dot(axes[1].axis, axis)) +
           h.z * std::fabs(Vector3::Dot(axes[2].axis, axis));
}

// Speed along an axis at which the sweep counts as parallel to it.
bool Parallel(float speed, float length) {
    return std::fabs(speed) <= kParallelSpeed * length;
}

// An axis of the box; speed 0 for one perpendicular to the motion.
SweepShape::Axis MakeAxis(Vector3 axis, const std::array<SweepShape::Axis, 3>& axes, Vector3 h, float speed) {
    float lengthSq = Vector3::Dot(axis, axis);
    float length = std::sqrt(lengthSq);
    return {axis, lengthSq, length, Radius(axes, h, axis), speed, Parallel(speed, length)};
}

// Moving separating-axis test of two boxes: per axis, the time interval in which their projections
// overlap; the boxes touch during the sweep when the intervals of all axes share a time.
class MovingSat {
  public:
    MovingSat(const SweepShape& moving, const SweepShape& target)
        : a_(moving),
          b_(target),
          delta_(target.center - moving.center),
          sizeSum_(a_.half.x + a_.half.y + a_.half.z + b_.half.x + b_.half.y + b_.half.z) {}

    // Runs every candidate axis; false as soon as one separates the boxes for the whole sweep.
    bool Run() {
        // The parts that depend on one box alone are read from its shape.
        for (const SweepShape::Axis& axis : b_.own)
            if (!ClipOwn(axis, Radius(a_.own, a_.half, axis.axis) + axis.ownRadius, false)) return false;
        for (const SweepShape::Axis& axis : a_.own)
            if (!ClipOwn(axis, axis.ownRadius + Radius(b_.own, b_.half, axis.axis), false)) return false;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (!Clip(Vector3::Cross(a_.own[i].axis, b_.own[j].axis))) return false;
        // The swept volume's own side normals. In exact arithmetic the axes above already decide the
        // contact; these settle motions parallel to a face without relying on a rounding-level speed.
        for (int i = 0; i < 3; ++i) {
            const SweepShape::Axis& fromA = a_.swept[i];
            if (!ClipOwn(fromA, fromA.ownRadius + Radius(b_.own, b_.half, fromA.axis), true)) return false;
            const SweepShape::Axis& fromB = b_.swept[i];
            if (!ClipOwn(fromB, Radius(a_.own, a_.half, fromB.axis) + fromB.ownRadius, true)) return false;
        }
        return true;
    }

    float enter() const { return enter_; }
    float exit() const { return exit_; }
    Vector3 enterNormal() const { return enterNormal_; }

  private:
    bool ClipOwn(const SweepShape::Axis& axis, float radii, bool fromCross) {
        if (axis.lengthSq == 0.0f) return true;
        float radius = radii + ContactSkin * axis.length;
        if (fromCross) radius += kCrossAxisNoise * sizeSum_;
        return ClipAt(axis.axis, axis.length, radius, axis.speed, axis.parallel);
    }

    bool Clip(Vector3 axis) {
        float lengthSq = Vector3::Dot(axis, axis);
        if (lengthSq == 0.0f) return true;  // parallel edges: no axis here, the others decide
        float length = std::sqrt(lengthSq);
        float radius = Radius(a_.own, a_.half, axis) + Radius(b_.own, b_.half, axis) + ContactSkin * length;
        radius += kCrossAxisNoise * sizeSum_;
        float speed = Vector3::Dot(a_.direction, axis);
        return ClipAt(axis, length, radius, speed, Parallel(speed, length));
    }

    bool ClipAt(Vector3 axis, float length, float radius, float speed, bool parallel) {
        float separation = Vector3::Dot(delta_, axis);
        if (parallel) return std::fabs(separation) <= radius;
        float t0 = (separation - radius) / speed;
        float t1 = (separation + radius) / speed;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter_) {
            enter_ = t0;
            // The mover comes from the side opposite its motion along the axis.
            enterNormal_ = (speed > 0 ? -axis : axis) / length;
        }
        exit_ = std::min(exit_, t1);
        return enter_ <= exit_;
    }

    const SweepShape& a_;
    const SweepShape& b_;
    Vector3 delta_;
    float sizeSum_;
    float enter_ = -kInfinity;
    float exit_ = kInfinity;
    Vector3 enterNormal_;
};

// The contact distance of a run that found one within the limit.
std::optional<float> ContactDistance(const MovingSat& sat, float limit) {
    if (sat.exit() < 0.0f) return std::nullopt;  // the contact lies behind the start
    float distance = sat.enter() <= 0.0f ? 0.0f : sat.enter();
    if (distance > limit) return std::nullopt;
    return distance;
}

// A negative distance sweeps nothing; NaN has no meaning and yields nothing.
std::optional<float> UsableDistance(float maxDistance) {
    if (std::isnan(maxDistance)) return std::nullopt;
    return std::max(maxDistance, 0.0f);
}

}  // namespace

// ---- Bounds ----

Aabb Aabb::FromCenterExtents(Vector3 center, Vector3 halfExtents) {
    Vector3 h = AbsHalfExtents(halfExtents);
    return {center - h, center + h};
}

bool Aabb::Contains(const Aabb& o) const {
    return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && o.max.x <= max.x && o.max.y <= max.y &&
           o.max.z <= max.z;
}

Aabb Aabb::Union(const Aabb& a, const Aabb& b) {
    return {Vector3::Min(a.min, b.min), Vector3::Max(a.max, b.max)};
}

Aabb Aabb::Expanded(float margin) const {
    Vector3 m{margin, margin, margin};
    return {min - m, max + m};
}

float Aabb::Perimeter() const {
    return (max.x - min.x) + (max.y - min.y) + (max.z - min.z);
}

std::optional<float> Aabb::RayEntry(Vector3 origin, Vector3 direction, float maxDistance) const {
    std::optional<float> limit = UsableDistance(maxDistance);
    if (!limit) return std::nullopt;
    Vector3 d = direction.normalized();
    float enter = -kInfinity, exit = kInfinity;
    bool entered = false;
    for (int i = 0; i < 3; ++i)
        if (!ClipSlab(origin[i], d[i], min[i], max[i], enter, exit, entered)) return std::nullopt;
    float t = std::max(enter, 0.0f);
    if (exit < 0.0f || t > *limit) return std::nullopt;
    return t;
}

Aabb SweptBounds(const Aabb& start, Vector3 direction, float maxDistance) {
    std::optional<float> limit = UsableDistance(maxDistance);
    if (!limit) return start;
    Vector3 d = direction.normalized();
    Aabb out = start;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) continue;  // 0 * infinity would poison the bounds
        float reach = d[i] * *limit;
        out.min[i] += std::min(reach, 0.0f);
        out.max[i] += std::max(reach, 0.0f);
    }
    return out;
}

// ---- Oriented boxes ----

std::array<Vector3, 3> OrientedBox::Axes() const {
    Quaternion q = orientation.normalized();
    return {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
}

namespace {
// Bounds of a box given its unit axes and its half extents by magnitude.
Aabb BoundsOf(Vector3 center, const std::array<Vector3, 3>& axes, Vector3 h) {
    Vector3 reach;
    for (int k = 0; k < 3; ++k)
        reach[k] = std::fabs(axes[0][k]) * h.x + std::fabs(axes[1][k]) * h.y + std::fabs(axes[2][k]) * h.z;
    return {center - reach, center + reach};
}
}  // namespace

Aabb OrientedBox::WorldBounds() const {
    return BoundsOf(center, Axes(), AbsHalfExtents(halfExtents));
}

Vector3 OrientedBox::ClosestPoint(Vector3 p) const {
    std::array<Vector3, 3> axes = Axes();
    Vector3 h = AbsHalfExtents(halfExtents);
    Vector3 offset = p - center;
    Vector3 out = center;
    for (int i = 0; i < 3; ++i) out += axes[i] * Mathf::Clamp(Vector3::Dot(offset, axes[i]), -h[i], h[i]);
    return out;
}

// ---- Box sweep ----

SweepShape::SweepShape(const OrientedBox& box, Vector3 unitDirection)
    : center(box.center), half(AbsHalfExtents(box.halfExtents)), direction(unitDirection) {
    std::array<Vector3, 3> axes = box.Axes();
    for (int i = 0; i < 3; ++i) own[i].axis = axes[i];
    for (int i = 0; i < 3; ++i) own[i] = MakeAxis(axes[i], own, half, Vector3::Dot(direction, axes[i]));
    for (int i = 0; i < 3; ++i) swept[i] = MakeAxis(Vector3::Cross(direction, axes[i]), own, half, 0.0f);
    auto isFinite = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    finite = isFinite(center) && isFinite(half) && isFinite(direction);
    for (const std::array<Axis, 3>* set : {&own, &swept})
        for (const Axis& a : *set)
            finite = finite && isFinite(a.axis) && std::isfinite(a.lengthSq) && std::isfinite(a.ownRadius) &&
                     std::isfinite(a.speed);
}

Aabb SweepShape::WorldBounds() const {
    return BoundsOf(center, {own[0].axis, own[1].axis, own[2].axis}, half);
}

std::optional<SweepHit> SweepBox(const OrientedBox& moving, Vector3 direction, float maxDistance,
                                 const OrientedBox& target) {
    std::optional<float> limit = UsableDistance(maxDistance);
    if (!limit) return std::nullopt;
    Vector3 d = direction.normalized();
    SweepShape from(moving, d), to(target, d);
    MovingSat sat(from, to);
    if (!sat.Run()) return std::nullopt;
    std::optional<float> distance = ContactDistance(sat, *limit);
    if (!distance) return std::nullopt;
    SweepHit hit;
    hit.distance = *distance;
    hit.point = target.ClosestPoint(moving.center + d * *distance);
    hit.normal = sat.enter() <= 0.0f ? -d : sat.enterNormal();
    return hit;
}

std::optional<float> SweepDistance(const SweepShape& moving, float maxDistance, const SweepShape& target) {
    std::optional<float> limit = UsableDistance(maxDistance);
    if (!limit) return std::nullopt;
    // Boxes about one centre (a probe against its own box) overlap at the start, and the full test
    // says so exactly: no axis sees a separation, and every radius is positive.
    if (moving.finite && target.finite && moving.center == target.center) return 0.0f;
    MovingSat sat(moving, target);
    if (!sat.Run()) return std::nullopt;
    return ContactDistance(sat, *limit);
}

// ---- Ray cast ----

std::optional<SweepHit> RayBox(const Ray& ray, float maxDistance, const OrientedBox& box) {
    std::optional<float> limit = UsableDistance(maxDistance);
    if (!limit) return std::nullopt;
    std::array<Vector3, 3> axes = box.Axes();
    Vector3 h = AbsHalfExtents(box.halfExtents);
    Vector3 worldDirection = ray.direction.normalized();
    Vector3 offset = ray.origin - box.center;
    float enter = -kInfinity, exit = kInfinity;
    Vector3 normal = -worldDirection;
    for (int i = 0; i < 3; ++i) {
        float o = Vector3::Dot(offset, axes[i]);
        float d = Vector3::Dot(worldDirection, axes[i]);
        float reach = h[i] + ContactSkin;
        bool entered = false;
        if (!ClipSlab(o, d, -reach, reach, enter, exit, entered)) return std::nullopt;
        if (entered) normal = d > 0 ? -axes[i] : axes[i];
    }
    if (exit < 0.0f) return std::nullopt;
    bool startsInside = enter <= 0.0f;
    float distance = startsInside ? 0.0f : enter;
    if (distance > *limit) return std::nullopt;
    SweepHit hit;
    hit.distance = distance;
    hit.point = ray.origin + worldDirection * distance;
    hit.normal = startsInside ? -worldDirection : normal;
    return hit;
}

// ---- Hit order ----

void SortHits(std::vector<KeyedHit>& hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const KeyedHit& a, const KeyedHit& b) {
        return HitOrderLess(a.hit.distance, a.id, b.hit.distance, b.id);
    });
}
