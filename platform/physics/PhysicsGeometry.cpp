#include "platform/physics/PhysicsGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <xmmintrin.h>
#endif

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
float Radius(const SweepShape::Axes& axes, Vector3 h, Vector3 axis) {
    return h.x * std::fabs(Vector3::Dot(axes.Axis(0), axis)) +
           h.y * std::fabs(Vector3::Dot(axes.Axis(1), axis)) +
           h.z * std::fabs(Vector3::Dot(axes.Axis(2), axis));
}

// Lane i of axes made from axis; speed 0 for one perpendicular to the motion.
void SetAxis(SweepShape::Axes& axes, int i, Vector3 axis, const SweepShape::Axes& own, Vector3 h,
             float speed) {
    axes.x[i] = axis.x;
    axes.y[i] = axis.y;
    axes.z[i] = axis.z;
    axes.length[i] = std::sqrt(Vector3::Dot(axis, axis));
    axes.ownRadius[i] = Radius(own, h, axis);
    axes.speed[i] = speed;
}

// Four floats worked on lane by lane: each lane does the very IEEE operations the scalar formula does.
using F4 = float __attribute__((vector_size(16)));
using I4 = int __attribute__((vector_size(16)));

F4 Load(const float* p) {
    F4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
F4 Splat(float s) {
    return F4{s, s, s, s};
}
F4 Abs(F4 v) {
    return reinterpret_cast<F4>(reinterpret_cast<I4>(v) & 0x7fffffff);
}
F4 Sqrt(F4 v) {
#ifdef __SSE2__
    return _mm_sqrt_ps(v);
#else
    for (int i = 0; i < 4; ++i) v[i] = std::sqrt(v[i]);
    return v;
#endif
}
// a where mask is set, else b.
F4 Select(I4 mask, F4 a, F4 b) {
    return reinterpret_cast<F4>((mask & reinterpret_cast<I4>(a)) | (~mask & reinterpret_cast<I4>(b)));
}
// a > b ? a : b and a < b ? a : b, lane by lane (so b where either is NaN), as std::max and std::min
// with their arguments swapped.
F4 Max(F4 a, F4 b) {
#ifdef __SSE2__
    return _mm_max_ps(a, b);
#else
    return Select(a > b, a, b);
#endif
}
F4 Min(F4 a, F4 b) {
#ifdef __SSE2__
    return _mm_min_ps(a, b);
#else
    return Select(a < b, a, b);
#endif
}

// Axis lanes of a group of up to four candidate axes.
struct Lanes {
    F4 x, y, z;
};

// Radius() of the box over every lane's axis; inlined so that the shape's splatted numbers are shared.
[[gnu::always_inline]] inline F4 Radius(const SweepShape& s, const Lanes& a) {
    auto dot = [&](int i) {
        return Splat(s.own.x[i]) * a.x + Splat(s.own.y[i]) * a.y + Splat(s.own.z[i]) * a.z;
    };
    return Splat(s.half.x) * Abs(dot(0)) + Splat(s.half.y) * Abs(dot(1)) + Splat(s.half.z) * Abs(dot(2));
}

Lanes AxesOf(const SweepShape::Axes& axes) {
    return {Load(axes.x), Load(axes.y), Load(axes.z)};
}

// Moving separating-axis test of two boxes: per axis, the time interval in which their projections
// overlap; the boxes touch during the sweep when the intervals of all axes share a time. The 21 axes go
// four at a time. The latest entry and earliest exit do not depend on the order the axes are met in (an
// entry only grows and an exit only shrinks, NaN never enters either, and the sign of a zero changes no
// answer), and an axis that separates the boxes fails the whole test wherever it comes.
class MovingSat {
  public:
    // Groups of axes, in the order the entry normal is looked for.
    enum Group { TargetOwn, MovingOwn, Cross0, Cross1, Cross2, MovingSwept, TargetSwept, Groups };

    MovingSat(const SweepShape& moving, const SweepShape& target)
        : a_(moving),
          b_(target),
          delta_(target.center - moving.center),
          crossNoise_(Splat(kCrossAxisNoise *
                            (a_.half.x + a_.half.y + a_.half.z + b_.half.x + b_.half.y + b_.half.z))) {}

    // Runs every candidate axis; false when one separates the boxes for the whole sweep. With keep, each
    // axis's entry is kept for EnterNormal.
    template <bool keep>
    bool Run() {
        const Lanes bOwn = AxesOf(b_.own), aOwn = AxesOf(a_.own);
        ClipOwn<keep>(TargetOwn, b_.own, bOwn, Radius(a_, bOwn) + Load(b_.own.ownRadius), false);
        ClipOwn<keep>(MovingOwn, a_.own, aOwn, Load(a_.own.ownRadius) + Radius(b_, aOwn), false);
        // Most misses are settled by the boxes' own axes.
        if (!Settle()) return false;
        for (int i = 0; i < 3; ++i) {
            const Vector3 u = a_.own.Axis(i);
            const Lanes axis{Splat(u.y) * bOwn.z - Splat(u.z) * bOwn.y,
                             Splat(u.z) * bOwn.x - Splat(u.x) * bOwn.z,
                             Splat(u.x) * bOwn.y - Splat(u.y) * bOwn.x};
            const F4 lengthSq = axis.x * axis.x + axis.y * axis.y + axis.z * axis.z;
            const F4 length = Sqrt(lengthSq);
            F4 radius = Radius(a_, axis) + Radius(b_, axis) + Splat(ContactSkin) * length;
            radius = radius + crossNoise_;
            const Vector3 d = a_.direction;
            const F4 speed = Splat(d.x) * axis.x + Splat(d.y) * axis.y + Splat(d.z) * axis.z;
            const I4 parallel = Abs(speed) <= Splat(kParallelSpeed) * length;
            // Parallel edges give no axis (the others decide), and the fourth lane is none.
            const I4 used = (lengthSq != Splat(0.0f)) & I4{-1, -1, -1, 0};
            ClipAt<keep>(Cross0 + i, axis, length, radius, speed, parallel, used);
        }
        // The swept volume's own side normals. In exact arithmetic the axes above already decide the
        // contact; these settle motions parallel to a face without relying on a rounding-level speed.
        const Lanes aSwept = AxesOf(a_.swept), bSwept = AxesOf(b_.swept);
        ClipOwn<keep>(MovingSwept, a_.swept, aSwept, Load(a_.swept.ownRadius) + Radius(b_, aSwept), true);
        ClipOwn<keep>(TargetSwept, b_.swept, bSwept, Radius(a_, bSwept) + Load(b_.swept.ownRadius), true);
        return Settle();
    }

    float enter() const { return enter_; }
    float exit() const { return exit_; }
    // The normal of the axis the mover entered last through, as the axes taken one by one in order would
    // report it (the first axis whose entry is the latest); for a run with keep and an entry after 0.
    Vector3 EnterNormal() const {
        auto normal = [&](int g, int lane) {
            const Kept& k = kept_[g];
            const Vector3 axis{k.axis.x[lane], k.axis.y[lane], k.axis.z[lane]};
            return (k.speed[lane] > 0 ? -axis : axis) / k.length[lane];
        };
        auto enters = [&](int g, int lane) { return kept_[g].enter[lane] == enter_; };
        for (int g : {TargetOwn, MovingOwn, Cross0, Cross1, Cross2})
            for (int lane = 0; lane < 3; ++lane)
                if (enters(g, lane)) return normal(g, lane);
        for (int lane = 0; lane < 3; ++lane)
            for (int g : {MovingSwept, TargetSwept})
                if (enters(g, lane)) return normal(g, lane);
        return {};
    }

  private:
    struct Kept {
        Lanes axis;
        F4 length, speed, enter;
    };

    template <bool keep>
    void ClipOwn(int group, const SweepShape::Axes& axes, const Lanes& axis, F4 radii, bool fromCross) {
        const F4 length = Load(axes.length);
        F4 radius = radii + Splat(ContactSkin) * length;
        if (fromCross) radius = radius + crossNoise_;
        // A square root is 0 only for a zero square, so this skips what the squared length would.
        const I4 used = length != Splat(0.0f);
        const F4 speed = Load(axes.speed);
        ClipAt<keep>(group, axis, length, radius, speed, Abs(speed) <= Splat(kParallelSpeed) * length, used);
    }

    template <bool keep>
    void ClipAt(int group, const Lanes& axis, F4 length, F4 radius, F4 speed, I4 parallel, I4 used) {
        const F4 separation = Splat(delta_.x) * axis.x + Splat(delta_.y) * axis.y + Splat(delta_.z) * axis.z;
        apart_ |= used & parallel & ~(Abs(separation) <= radius);
        F4 t0 = (separation - radius) / speed;
        F4 t1 = (separation + radius) / speed;
        // The two in the order the scalar swap (t0 > t1) gives them, NaN included.
        const F4 lo = Min(t1, t0), hi = Max(t0, t1);
        const I4 moving = used & ~parallel;
        const F4 enters = Select(moving, lo, Splat(-kInfinity));
        enter4_ = Max(enters, enter4_);
        exit4_ = Min(Select(moving, hi, Splat(kInfinity)), exit4_);
        if constexpr (keep) kept_[group] = {axis, length, speed, enters};
    }

    // Folds the lanes; false when an axis has separated the boxes so far.
    bool Settle() {
        for (int i = 0; i < 4; ++i) {
            if (apart_[i]) return false;
            if (enter4_[i] > enter_) enter_ = enter4_[i];
            exit_ = std::min(exit_, exit4_[i]);
        }
        return enter_ <= exit_;
    }

    const SweepShape& a_;
    const SweepShape& b_;
    Vector3 delta_;
    F4 crossNoise_;
    F4 enter4_ = Splat(-kInfinity);
    F4 exit4_ = Splat(kInfinity);
    I4 apart_ = {};
    float enter_ = -kInfinity;
    float exit_ = kInfinity;
    std::array<Kept, Groups> kept_;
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
    for (int i = 0; i < 3; ++i) {
        own.x[i] = axes[i].x;
        own.y[i] = axes[i].y;
        own.z[i] = axes[i].z;
    }
    for (int i = 0; i < 3; ++i) SetAxis(own, i, axes[i], own, half, Vector3::Dot(direction, axes[i]));
    for (int i = 0; i < 3; ++i) SetAxis(swept, i, Vector3::Cross(direction, axes[i]), own, half, 0.0f);
    auto isFinite = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    finite = isFinite(center) && isFinite(half) && isFinite(direction);
    for (const Axes* set : {&own, &swept})
        for (int i = 0; i < 3; ++i)
            finite = finite && isFinite(set->Axis(i)) && std::isfinite(set->length[i]) &&
                     std::isfinite(set->ownRadius[i]) && std::isfinite(set->speed[i]);
}

Aabb SweepShape::WorldBounds() const {
    return BoundsOf(center, {own.Axis(0), own.Axis(1), own.Axis(2)}, half);
}

std::optional<SweepHit> SweepBox(const OrientedBox& moving, Vector3 direction, float maxDistance,
                                 const OrientedBox& target) {
    std::optional<float> limit = UsableDistance(maxDistance);
    if (!limit) return std::nullopt;
    Vector3 d = direction.normalized();
    SweepShape from(moving, d), to(target, d);
    MovingSat sat(from, to);
    if (!sat.Run<true>()) return std::nullopt;
    std::optional<float> distance = ContactDistance(sat, *limit);
    if (!distance) return std::nullopt;
    SweepHit hit;
    hit.distance = *distance;
    hit.point = target.ClosestPoint(moving.center + d * *distance);
    hit.normal = sat.enter() <= 0.0f ? -d : sat.EnterNormal();
    return hit;
}

std::optional<float> SweepDistance(const SweepShape& moving, float maxDistance, const SweepShape& target) {
    std::optional<float> limit = UsableDistance(maxDistance);
    if (!limit) return std::nullopt;
    // Boxes about one centre (a probe against its own box) overlap at the start, and the full test
    // says so exactly: no axis sees a separation, and every radius is positive.
    if (moving.finite && target.finite && moving.center == target.center) return 0.0f;
    MovingSat sat(moving, target);
    if (!sat.Run<false>()) return std::nullopt;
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
