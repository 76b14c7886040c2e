/*
 * Builds a tube of vertices, normals and triangles around a spline, and only when someone asks for
 * it. A request finds the spline, compares the current inputs with the stamps of the last build
 * and rebuilds on a difference. A rebuild takes new stamps, brings the points into this object's
 * space, carries a frame of forward, up and side along them to place one ring per point, and joins
 * neighbouring rings with triangles. Version counters on the spline, the channels and the
 * transforms stand in for comparing the data itself.
 */
#include "platform/render/SplineMesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(SplineMesh);

void SplineMesh::Channel::SetMinScale(Vector3 scale) {
    // The tolerance is a squared length, so moves shorter than about 0.00001 are dropped. The
    // comparison is with the stored scale, so many tiny steps in one direction still add up to a
    // change.
    if ((scale - minScale_).sqrMagnitude() < scaleTolerance) return;
    minScale_ = scale;
    ++version_;
}

void SplineMesh::Channel::SetMaxScale(Vector3 scale) {
    if ((scale - maxScale_).sqrMagnitude() < scaleTolerance) return;
    maxScale_ = scale;
    ++version_;
}

void SplineMesh::Channel::Fields(FieldVisitor& v) {
    v("minScale", minScale_);
    v("maxScale", maxScale_);
    // Reading writes the scales without the setters, so the tube would otherwise keep its old
    // shape.
    if (v.IsReading()) ++version_;
}

SplineMesh::Channel& SplineMesh::GetChannel(int index) {
    if (index < 0 || index >= channelCount())
        throw IndexOutOfRangeError("SplineMesh has no channel " + std::to_string(index) + ".");
    return channels[index];
}

Spline* SplineMesh::FollowedSpline() const {
    // An assigned spline wins over one on the same object.
    if (Spline* s = spline.TryGet()) return s;
    return gameObject() ? gameObject()->GetComponent<Spline>() : nullptr;
}

namespace {
// A bump in one channel raises the sum. The channel count is compared separately, because a new
// channel at version 0 adds nothing here.
unsigned long ChannelVersions(const std::vector<SplineMesh::Channel>& channels) {
    unsigned long sum = 0;
    for (const auto& c : channels) sum += c.version();
    return sum;
}

// Any unit vector at right angles to d.
Vector3 Perpendicular(Vector3 d) {
    // The cross product vanishes when the axis is parallel to d, so a steep d uses right instead:
    // for d = (0, 1, 0), y is 1 and up would give zero.
    Vector3 axis = std::fabs(d.y) < 0.9f ? Vector3::up() : Vector3::right();
    return Vector3::Cross(axis, d).normalized();
}

// v with its part along the unit vector d removed, normalised; null when nothing is left.
Vector3 Orthogonal(Vector3 v, Vector3 d) {
    return (v - d * Vector3::Dot(v, d)).normalized();
}
}  // namespace

bool SplineMesh::Stale(const Spline* s) const {
    if (!built_ || s != builtSpline_ || sides != builtSides_ || radius != builtRadius_ ||
        channels.size() != builtChannelCount_ || ChannelVersions(channels) != builtChannelVersion_)
        return true;
    // The pointers matched above, so without a spline the empty tube of the last build still
    // holds, and s is not dereferenced.
    if (!s) return false;
    if (s->version() != builtSplineVersion_) return true;
    // A spline on another object: the tube, kept in this object's space, depends on both poses.
    if (s->gameObject() != gameObject())
        return s->transform()->worldVersion() != builtSplinePose_ ||
               transform()->worldVersion() != builtOwnPose_;
    return false;
}

const SplineMesh::Geometry& SplineMesh::geometry() {
    Spline* s = FollowedSpline();
    if (Stale(s)) Rebuild(s);
    return geometry_;
}

// A tube whose curve moves is rebuilt every frame, into the lists of the last build.
void SplineMesh::Rebuild(const Spline* s) {
    geometry_.vertices.clear();
    geometry_.normals.clear();
    geometry_.triangles.clear();
    // The stamps are taken before the early returns, so an empty tube also counts as built and is
    // not rebuilt on every request.
    built_ = true;
    builtSpline_ = s;
    builtSides_ = sides;
    builtRadius_ = radius;
    builtChannelCount_ = channels.size();
    builtChannelVersion_ = ChannelVersions(channels);
    ++geometryVersion_;
    if (!s) return;
    builtSplineVersion_ = s->version();
    builtSplinePose_ = s->transform()->worldVersion();
    builtOwnPose_ = transform()->worldVersion();

    std::vector<SplinePoint>& pts = points_;
    // On the same object the local points already fit. Otherwise they go through world space into
    // this object's space.
    if (s->gameObject() == gameObject()) {
        s->GetPoints(pts, SplineSpace::Local);
    } else {
        s->GetPoints(pts, SplineSpace::World);
        for (SplinePoint& p : pts) {
            p.position = transform()->InverseTransformPoint(p.position);
            p.normal = transform()->InverseTransformDirection(p.normal);
        }
    }
    const int n = static_cast<int>(pts.size());
    if (n < 2) return;
    // The field range does not bind code that sets sides directly, so the minimum is enforced here
    // as well.
    const int ring = std::max(sides, 3);
    const Vector3 minScale = channels.empty() ? Vector3::one() : channels[0].minScale();
    const Vector3 maxScale = channels.empty() ? Vector3::one() : channels[0].maxScale();

    geometry_.vertices.reserve(static_cast<size_t>(n) * ring);
    geometry_.normals.reserve(static_cast<size_t>(n) * ring);
    Vector3 forward = Vector3::forward();
    Vector3 up;
    for (int i = 0; i < n; ++i) {
        // The direction runs from the previous point to the next. Clamping makes the ends use
        // their one neighbour: with four points, the first ring uses points 0 and 1, the last 2
        // and 3.
        Vector3 d = (pts[std::min(i + 1, n - 1)].position - pts[std::max(i - 1, 0)].position).normalized();
        if (d.sqrMagnitude() > 0) forward = d;  // repeated points keep the last direction
        // The first ring faces its point's normal; later rings carry the previous one along, so the
        // tube does not twist where the normals do.
        Vector3 carried = Orthogonal(i == 0 ? pts[0].normal : up, forward);
        // Nothing is left of the carried vector when it is parallel to the path, so another
        // perpendicular takes over.
        up = carried.sqrMagnitude() > 0 ? carried : Perpendicular(forward);
        Vector3 side = Vector3::Cross(up, forward);

        // There are at least two points here, so the divisor is not zero. With five points, the
        // second lies at 0.25.
        float along = static_cast<float>(i) / static_cast<float>(n - 1);
        Vector3 scale = Vector3::LerpUnclamped(minScale, maxScale, along) * pts[i].size;
        for (int j = 0; j < ring; ++j) {
            // Vertex 0 lies towards side and a quarter turn reaches up: in a ring of 8, that is
            // vertex 2.
            float a = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(ring);
            float c = std::cos(a), sn = std::sin(a);
            geometry_.vertices.push_back(pts[i].position + side * (c * radius * scale.x) +
                                         up * (sn * radius * scale.y));
            geometry_.normals.push_back((side * c + up * sn).normalized());
        }
    }
    geometry_.triangles.reserve(static_cast<size_t>(n - 1) * ring * 6);
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = 0; j < ring; ++j) {
            // The modulo closes the ring. With 8 sides, i = 0 and j = 7 give a = 7, b = 0, c = 15,
            // d = 8, so the triangles are 7, 15, 0 and 0, 15, 8.
            int a = i * ring + j, b = i * ring + (j + 1) % ring;
            int c = a + ring, d = b + ring;
            geometry_.triangles.insert(geometry_.triangles.end(), {a, c, b, b, c, d});
        }
    }
}

void SplineMesh::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("spline", spline);
    v("channels", channels);
    v("sides", sides, FieldRange{3, 64});
    v("radius", radius, Ranges::NotNegative);
}
