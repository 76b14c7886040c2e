#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/gl/MeshBuilder.h"

namespace {
// Every triangle must be counter-clockwise on screen seen from the side its normals point to: in this
// left-handed world its cross product then points against the normals.
void ExpectFacesOutward(const MeshData& m) {
    ASSERT_FALSE(m.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const auto& a = m.vertices.at(m.indices[t]);
        const auto& b = m.vertices.at(m.indices[t + 1]);
        const auto& c = m.vertices.at(m.indices[t + 2]);
        Vector3 n = Vector3::Cross(b.position - a.position, c.position - a.position);
        if (n.sqrMagnitude() < 1e-12f) continue;
        ASSERT_LT(Vector3::Dot(n, a.normal + b.normal + c.normal), 0) << "triangle " << t / 3;
    }
}

TEST(MeshBuilder, PrimitivesFaceOutward) {
    for (const char* kind : {"Cube", "Quad", "Cylinder", "Sphere", "Nail", "Plane", "HangingBand"}) {
        SCOPED_TRACE(kind);
        ExpectFacesOutward(MeshBuilder::Primitive(kind));
    }
    EXPECT_TRUE(MeshBuilder::Primitive("Teapot").empty());
}

TEST(MeshBuilder, QuadFacesACameraLookingDownZ) {
    MeshData q = MeshBuilder::Quad();
    for (const auto& v : q.vertices) EXPECT_EQ(v.normal, Vector3::back());
}

TEST(MeshBuilder, TubeFollowsThePointsAtItsRadius) {
    std::vector<Vector3> pts{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 1, 0}};  // one duplicate to skip
    MeshData tube = MeshBuilder::Tube(pts, 0.25f, 8);
    ExpectFacesOutward(tube);
    // Three distinct points, rings of 9 vertices, plus two caps of 9.
    EXPECT_EQ(tube.vertices.size(), 3u * 9u + 2u * 9u);
    for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(tube.vertices[i].position.magnitude(), 0.25f, 1e-5f);
}

TEST(MeshBuilder, ClosedTubeHasNoCapsAndDegenerateInputNoMesh) {
    std::vector<Vector3> loop{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    MeshData tube = MeshBuilder::Tube(loop, 0.1f, 6);
    EXPECT_EQ(tube.vertices.size(), 5u * 7u);
    ExpectFacesOutward(tube);
    EXPECT_TRUE(MeshBuilder::Tube({{1, 1, 1}}, 0.1f).empty());
    EXPECT_TRUE(MeshBuilder::Tube({{1, 1, 1}, {1, 1, 1}}, 0.1f).empty());
    EXPECT_TRUE(MeshBuilder::Tube({{0, 0, 0}, {1, 0, 0}}, 0.0f).empty());
}
}  // namespace

TEST(MeshBuilder, NailHeadIsDomedSoLightShadesItSeenFromAbove) {
    MeshData nail = MeshBuilder::Nail(16);
    float top = 0;
    for (const auto& v : nail.vertices) top = std::min(top, v.position.z);
    EXPECT_NEAR(top, -1.0f, 1e-5f);
    // Seen from above (looking down +z), the head's normals turn from straight up at its top through
    // slanted ones to sideways at its rim; a flat head would have none slanted.
    float upright = 0;
    int slanted = 0;
    for (const auto& v : nail.vertices) {
        if (v.position.z > -0.9f) continue;
        float side = std::hypot(v.normal.x, v.normal.y);
        if (std::hypot(v.position.x, v.position.y) < 1e-4f) upright = std::max(upright, -v.normal.z);
        if (side > 0.2f && side < 0.95f && v.normal.z < 0) ++slanted;
    }
    EXPECT_NEAR(upright, 1.0f, 1e-4f);
    EXPECT_GE(slanted, 16);
}
