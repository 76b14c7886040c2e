#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/backend/gl/DepthCues.h"

namespace {
// A tube of radius r along the points, as rings of `sides` vertices round each.
std::vector<Vector3> Tube(const std::vector<Vector3>& path, float r, int sides) {
    std::vector<Vector3> out;
    for (size_t i = 0; i < path.size(); ++i) {
        Vector3 d = (path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0]).normalized();
        Vector3 side = Vector3::Cross(d, Vector3::back()).normalized();
        for (int k = 0; k < sides; ++k) {
            float a = 2.0f * Mathf::PI * static_cast<float>(k) / static_cast<float>(sides);
            out.push_back(path[i] + side * (r * std::cos(a)) + Vector3::back() * (r * std::sin(a)));
        }
    }
    return out;
}

// The viewer on the -z side.
const Vector3 kToEye = Vector3::back();
}  // namespace

TEST(DepthCues, ATubeCueIsAStripUnderItShiftedWidenedAndOnlyAsFineAsItsBends) {
    // Eleven rings on a straight run, then a right angle and four more.
    std::vector<Vector3> path;
    for (int i = 0; i <= 10; ++i) path.push_back({0.1f * static_cast<float>(i), 0, 2});
    for (int i = 1; i <= 4; ++i) path.push_back({1, 0.1f * static_cast<float>(i), 2});
    const float r = 0.08f;
    const std::vector<Vector3> tube = Tube(path, r, 8);
    const Matrix4x4 model = Matrix4x4::identity();
    TubeCue cue;
    cue.toEye = kToEye;
    cue.plane = DepthCues::Back({0, -r, 2 - r}, {1, 0.4f + r, 2 + r}, model, kToEye);
    cue.shift = {0.1f, -0.2f, 0};
    cue.spread = 0.05f;
    cue.color = {0, 0, 0, 0.5f};
    cue.softness = 1;
    CueGeometry g;
    DepthCues::PressTube(tube, 8, model, cue, g);

    // The first ring, the corner and the last: three across each, four triangles per piece of strip.
    ASSERT_EQ(g.vertices.size(), 9u);
    EXPECT_EQ(g.indices.size(), 2u * 12u);
    const float under = Vector3::Dot({0, 0, 2 + r}, kToEye);
    for (const FlatVertex& v : g.vertices) {
        EXPECT_LT(Vector3::Dot(v.position, kToEye), under) << "lies under the tube's back";
        EXPECT_NEAR(Vector3::Dot(v.position, kToEye), under, 0.05f);
        EXPECT_EQ(v.color, cue.color);
        EXPECT_FLOAT_EQ(v.uv.y, cue.softness);
    }
    // Across the first ring: edge, middle, edge; shifted, and as wide as the tube and its widening.
    EXPECT_FLOAT_EQ(g.vertices[0].uv.x, 0);
    EXPECT_FLOAT_EQ(g.vertices[1].uv.x, 1);
    EXPECT_FLOAT_EQ(g.vertices[2].uv.x, 0);
    EXPECT_NEAR(g.vertices[1].position.x, 0.1f, 1e-4f);
    EXPECT_NEAR(g.vertices[1].position.y, -0.2f, 1e-4f);
    EXPECT_NEAR((g.vertices[0].position - g.vertices[2].position).magnitude(), 2 * (r + cue.spread), 1e-4f);
    // The kept middle ring is the corner.
    EXPECT_NEAR(g.vertices[4].position.x, 1.1f, 1e-4f);
    EXPECT_NEAR(g.vertices[4].position.y, -0.2f, 1e-4f);

    // A thing with fewer than two rings has no cue.
    DepthCues::PressTube(Tube({{0, 0, 0}}, r, 8), 8, model, cue, g);
    EXPECT_TRUE(g.vertices.empty());
    EXPECT_TRUE(g.indices.empty());
}

TEST(DepthCues, AnUprightShapeCastsAStreakFromItsFootAndASpotUnderItsTop) {
    // A tall pin standing towards the viewer: foot at z 0, top at z -3, head radius 0.3.
    const Vector3 lo{-0.3f, -0.3f, -3}, hi{0.3f, 0.3f, 0};
    const Vector3 toEye{0, 0, -1}, fall{0.2f, -0.3f, 0};
    CueGeometry g;
    DepthCues::AddUprightShadow(lo, hi, Matrix4x4::identity(), toEye, Vector3::right(), Vector3::up(), fall,
                                {0, 0, 0, 0.4f}, g);
    ASSERT_EQ(g.vertices.size(), 8u);
    ASSERT_EQ(g.indices.size(), 12u);
    auto middle = [&](size_t first) {
        Vector3 m;
        for (size_t i = first; i < first + 4; ++i) m += g.vertices[i].position;
        return m / 4.0f;
    };
    // The streak runs from the foot to where the top's shadow falls, lying at the foot.
    const Vector3 streak = middle(0);
    EXPECT_NEAR(streak.x, fall.x / 2, 1e-4f);
    EXPECT_NEAR(streak.y, fall.y / 2, 1e-4f);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(Vector3::Dot(g.vertices[i].position, toEye), 0.01f, 1e-4f);
    // The spot is there, four head radii under the top, so it falls on what lies just under the head.
    const Vector3 spot = middle(4);
    EXPECT_NEAR(spot.x, fall.x, 1e-4f);
    EXPECT_NEAR(spot.y, fall.y, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(spot, toEye), 3 - 4 * 0.3f, 1e-4f);
}

TEST(DepthCues, AppendMovesIndicesPastWhatWasThere) {
    CueGeometry a, b;
    a.vertices.resize(3);
    a.indices = {0, 1, 2};
    b.vertices.resize(4);
    b.indices = {0, 2, 3};
    DepthCues::Append(b, a);
    EXPECT_EQ(a.vertices.size(), 7u);
    EXPECT_EQ(a.indices, (std::vector<uint32_t>{0, 1, 2, 3, 5, 6}));
}
