#include "platform/backend/gl/DepthCues.h"

#include <algorithm>
#include <cmath>

namespace {
// Just under a shape's back, so the shape itself and whatever lies higher stay clear of its cue.
constexpr float kGap = 0.01f;
// How far a ring's middle may stray from the line through its neighbours and still count as straight on,
// in world units: far below a pixel.
constexpr float kStraight = 0.004f;
// The upright shadow: streak width and spot size as shares of the head's radius, and how many head radii
// under the top the spot lies.
constexpr float kStreakWidth = 0.9f;
constexpr float kSpotSize = 2.4f;
constexpr float kSpotDepth = 4.0f;

void Quad(CueGeometry& g, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color) {
    auto base = static_cast<uint32_t>(g.vertices.size());
    g.vertices.insert(g.vertices.end(),
                      {{a, {0, 0}, color}, {b, {1, 0}, color}, {c, {1, 1}, color}, {d, {0, 1}, color}});
    g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
}  // namespace

float DepthCues::Back(Vector3 lo, Vector3 hi, const Matrix4x4& model, Vector3 toEye) {
    float back = 1e30f;
    for (int k = 0; k < 8; ++k) {
        Vector3 corner{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
        back = std::min(back, Vector3::Dot(model.MultiplyPoint3x4(corner), toEye));
    }
    return back;
}

void DepthCues::PressTube(const std::vector<Vector3>& vertices, int sides, const Matrix4x4& model,
                          const TubeCue& cue, CueGeometry& out) {
    out.Clear();
    const size_t ring = static_cast<size_t>(std::max(sides, 3));
    const size_t rings = vertices.size() / ring;
    if (rings < 2) return;
    auto depthOf = [&](Vector3 p) { return Vector3::Dot(p, cue.toEye); };
    // Each ring's middle and radius, in the world and in the cue's plane.
    std::vector<Vector3> middle(rings);
    std::vector<float> radius(rings);
    for (size_t r = 0; r < rings; ++r) {
        Vector3 sum;
        for (size_t k = 0; k < ring; ++k) sum += vertices[r * ring + k];
        const Vector3 local = sum / static_cast<float>(ring);
        const Vector3 w = model.MultiplyPoint3x4(local);
        middle[r] = w + cue.toEye * (cue.plane - kGap - depthOf(w));
        radius[r] = (model.MultiplyPoint3x4(vertices[r * ring]) - w).magnitude();
    }
    // The rings where the tube bends or changes width; the ones between lie on the strip anyway.
    std::vector<size_t> kept{0};
    for (size_t r = 1; r + 1 < rings; ++r) {
        const Vector3 from = middle[kept.back()], to = middle[r + 1];
        const Vector3 along = to - from;
        const float length = along.magnitude();
        const float off = length > 1e-6f ? Vector3::Cross(middle[r] - from, along / length).magnitude()
                                         : (middle[r] - from).magnitude();
        if (off > kStraight || std::fabs(radius[r] - radius[kept.back()]) > kStraight) kept.push_back(r);
    }
    kept.push_back(rings - 1);

    for (size_t i = 0; i < kept.size(); ++i) {
        const size_t r = kept[i];
        const Vector3 prev = middle[kept[i > 0 ? i - 1 : i]],
                      next = middle[kept[i + 1 < kept.size() ? i + 1 : i]];
        Vector3 side = Vector3::Cross(next - prev, cue.toEye);
        side = side.sqrMagnitude() > 1e-12f ? side.normalized() * (radius[r] + cue.spread) : Vector3::zero();
        const Vector3 at = middle[r] + cue.shift;
        out.vertices.push_back({at - side, {0, cue.softness}, cue.color});
        out.vertices.push_back({at, {1, cue.softness}, cue.color});
        out.vertices.push_back({at + side, {0, cue.softness}, cue.color});
        if (i == 0) continue;
        const auto b = static_cast<uint32_t>(out.vertices.size() - 6);
        out.indices.insert(out.indices.end(),
                           {b, b + 3, b + 1, b + 1, b + 3, b + 4, b + 1, b + 4, b + 2, b + 2, b + 4, b + 5});
    }
}

void DepthCues::AddUprightShadow(Vector3 lo, Vector3 hi, const Matrix4x4& model, Vector3 toEye,
                                 Vector3 cameraRight, Vector3 cameraUp, Vector3 fall, Color shade,
                                 CueGeometry& out) {
    auto depthOf = [&](Vector3 p) { return Vector3::Dot(p, toEye); };
    auto pressed = [&](Vector3 p, float depth) { return p + toEye * (depth - depthOf(p)); };
    const float midX = (lo.x + hi.x) * 0.5f, midY = (lo.y + hi.y) * 0.5f;
    Vector3 foot = model.MultiplyPoint3x4({midX, midY, lo.z});
    Vector3 top = model.MultiplyPoint3x4({midX, midY, hi.z});
    if (depthOf(foot) > depthOf(top)) std::swap(foot, top);
    const float head = model.MultiplyVector({(hi.x - lo.x) * 0.5f, 0, 0}).magnitude();
    if (head <= 0) return;
    const float footDepth = depthOf(foot) + kGap;
    const Vector3 from = pressed(foot, footDepth), to = pressed(top + fall, footDepth);

    // The streak, with rounded ends: the dot stretched from just behind the foot to past the spot.
    const Vector3 along = to - from;
    const float w = head * kStreakWidth * 0.5f;
    if (along.sqrMagnitude() > 1e-8f) {
        const Vector3 dir = along.normalized();
        const Vector3 side = Vector3::Cross(dir, toEye).normalized() * w;
        const Vector3 a = from - dir * w, b = to + dir * w;
        Quad(out, a - side, b - side, b + side, a + side, shade);
    }
    const Vector3 spot = pressed(top + fall, std::max(footDepth, depthOf(top) - kSpotDepth * head));
    const float h = head * kSpotSize * 0.5f;
    const Vector3 r = cameraRight * h, u = cameraUp * h;
    Quad(out, spot - r - u, spot + r - u, spot + r + u, spot - r + u, shade);
}

void DepthCues::Append(const CueGeometry& from, CueGeometry& to) {
    const auto base = static_cast<uint32_t>(to.vertices.size());
    to.vertices.insert(to.vertices.end(), from.vertices.begin(), from.vertices.end());
    for (uint32_t i : from.indices) to.indices.push_back(base + i);
}
