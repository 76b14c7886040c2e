/*
 * Checks the tube that a SplineMesh builds along a Spline: its ring layout, thickness, coordinate
 * spaces and when it is rebuilt. The fixture puts both components on one object with three points
 * on the x axis; the tests change points, scales or transforms and read geometry() again. No
 * rebuild is ever requested, because geometry() brings the lists up to date when it is read.
 */
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/render/SplineMesh.h"
#include "tests/support/EngineFixture.h"

namespace {
class SplineMeshTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* g = Make("band");
        // The mesh is not handed this spline; it works from the one on its own object until a test
        // assigns mesh->spline.
        spline = g->AddComponent<Spline>();
        mesh = g->AddComponent<SplineMesh>();
        spline->SetPoints({SplinePoint({0, 0, 0}), SplinePoint({1, 0, 0}), SplinePoint({2, 0, 0})});
    }
    // Largest distance of a ring's vertices from the axis point.
    float RingRadius(int ring, Vector3 centre) {
        // Asking for the geometry on every call picks up scale, point or transform changes made
        // since the last one.
        const auto& g = mesh->geometry();
        float r = 0;
        // Rings lie one after another, with sides vertices each: with 8 sides, ring 2 is vertices
        // 16 to 23.
        for (int j = 0; j < mesh->sides; ++j)
            r = std::max(r, (g.vertices[ring * mesh->sides + j] - centre).magnitude());
        return r;
    }
    Spline* spline = nullptr;
    SplineMesh* mesh = nullptr;
};

TEST_F(SplineMeshTest, BuildsOneRingPerPointWithTheChannelScaleAsThickness) {
    const auto& g = mesh->geometry();
    EXPECT_EQ(g.vertices.size(), 3u * 8u);
    EXPECT_EQ(g.normals.size(), g.vertices.size());
    // Three rings leave two gaps, each closed by 8 quads of two triangles: 2 * 8 * 6 = 96 indices.
    EXPECT_EQ(g.triangles.size(), 2u * 8u * 6u);
    EXPECT_NEAR(RingRadius(1, {1, 0, 0}), 0.5f, 1e-5f);

    // Both ends get the same scale, so the thickness is constant. The scale is the width across
    // the tube: 0.4 gives a radius of 0.2.
    mesh->GetChannel(0).SetMinScale({0.4f, 0.4f, 0});
    mesh->GetChannel(0).SetMaxScale({0.4f, 0.4f, 0});
    EXPECT_NEAR(RingRadius(0, {0, 0, 0}), 0.2f, 1e-5f);
    EXPECT_NEAR(RingRadius(2, {2, 0, 0}), 0.2f, 1e-5f);
    for (const Vector3& v : mesh->geometry().vertices)
        EXPECT_NEAR(v.x, std::round(v.x), 1e-5f);  // rings stand across the path
}

TEST_F(SplineMeshTest, AScaleWithinTheToleranceIsNotStoredAndDoesNotRebuild) {
    SplineMesh::Channel& ch = mesh->GetChannel(0);
    ch.SetMaxScale({0.5f, 0.5f, 0});
    // Reading here lets the build for the 0.5 scale happen now, so that it cannot raise the
    // version after it is noted.
    mesh->geometry();
    unsigned long built = mesh->geometryVersion();

    ch.SetMaxScale({0.500001f, 0.5f, 0});  // squared distance 1e-12
    EXPECT_EQ(ch.maxScale().x, 0.5f);
    mesh->geometry();
    EXPECT_EQ(mesh->geometryVersion(), built);

    ch.SetMaxScale({0.5001f, 0.5f, 0});  // squared distance 1e-8
    EXPECT_EQ(ch.maxScale().x, 0.5001f);
    mesh->geometry();
    // Exactly one more build: the write within the tolerance left nothing pending that could be
    // counted here.
    EXPECT_EQ(mesh->geometryVersion(), built + 1);
}

TEST_F(SplineMeshTest, ScaleRunsFromMinimumToMaximumAlongTheTube) {
    mesh->GetChannel(0).SetMinScale({0.2f, 0.2f, 0});
    mesh->GetChannel(0).SetMaxScale({0.6f, 0.6f, 0});
    EXPECT_NEAR(RingRadius(0, {0, 0, 0}), 0.1f, 1e-5f);
    // The middle ring is halfway along, so its scale is 0.2 + 0.5 * (0.6 - 0.2) = 0.4 and its
    // radius 0.2.
    EXPECT_NEAR(RingRadius(1, {1, 0, 0}), 0.2f, 1e-5f);
    EXPECT_NEAR(RingRadius(2, {2, 0, 0}), 0.3f, 1e-5f);
}

TEST_F(SplineMeshTest, WorldPointsAreKeptInTheSplinesSpaceAndTheTubeInItsOwn) {
    GameObject* holder = Make("holder");
    holder->transform()->SetPosition({10, 0, 0});
    Spline* other = holder->AddComponent<Spline>();
    other->SetPoints({SplinePoint({10, 1, 0}), SplinePoint({10, 3, 0})});
    // Points go in as world positions and are stored relative to the spline's object: (10, 1, 0)
    // less (10, 0, 0) is (0, 1, 0). GetPoints() without a space gives world positions back.
    EXPECT_EQ(other->points[0].position, (Vector3{0, 1, 0}));
    EXPECT_EQ(other->GetPoints()[1].position, (Vector3{10, 3, 0}));

    mesh->spline = other;
    mesh->transform()->SetPosition({0, 1, 0});
    EXPECT_NEAR(RingRadius(0, {10, 0, 0}), 0.5f, 1e-5f);  // world (10, 1, 0) seen from (0, 1, 0)

    holder->transform()->SetPosition({20, 0, 0});  // moving the spline's object reshapes the tube
    // The stored (0, 3, 0) is now world (20, 3, 0), which is (20, 2, 0) from the mesh's object at
    // (0, 1, 0).
    EXPECT_NEAR(RingRadius(1, {20, 2, 0}), 0.5f, 1e-5f);
}

TEST_F(SplineMeshTest, PointsWrittenIntoAKeptListAreTheReturnedOnesInEitherSpace) {
    GameObject* holder = Make("holder");
    holder->transform()->SetPosition({10, 0, 0});
    holder->transform()->SetLocalScale({2, 2, 2});
    Spline* s = holder->AddComponent<Spline>();
    // One point gets a normal and size of its own, so the comparison below covers more than
    // positions.
    SplinePoint bent({11, 1, 0});
    bent.normal = Vector3{0, 0, 1};
    bent.size = 0.5f;
    s->SetPoints({SplinePoint({10, 0, 0}), bent});
    for (SplineSpace space : {SplineSpace::World, SplineSpace::Local}) {
        std::vector<SplinePoint> kept(5, SplinePoint({7, 7, 7}));  // longer than the spline: replaced
        s->GetPoints(kept, space);
        std::vector<SplinePoint> returned = s->GetPoints(space);
        ASSERT_EQ(kept.size(), 2u);
        for (size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].position, returned[i].position);
            EXPECT_EQ(kept[i].normal, returned[i].normal);
            EXPECT_EQ(kept[i].size, returned[i].size);
        }
    }
    EXPECT_EQ(s->GetPoints(SplineSpace::World)[1].position, (Vector3{11, 1, 0}));
    // Local space undoes the move, then the scale: (11, 1, 0) - (10, 0, 0) = (1, 1, 0), halved to
    // (0.5, 0.5, 0).
    EXPECT_EQ(s->GetPoints(SplineSpace::Local)[1].position, (Vector3{0.5f, 0.5f, 0}));
}

TEST_F(SplineMeshTest, ARebuildIntoTheLastBuildsListsMatchesAFreshTube) {
    // Long, then short, then long again: nothing of an earlier build may be left over.
    const std::vector<std::vector<SplinePoint>> shapes = {
        {SplinePoint({0, 0, 0}), SplinePoint({1, 0, 0}), SplinePoint({2, 1, 0}), SplinePoint({3, 1, 1})},
        {SplinePoint({0, 2, 0}), SplinePoint({0, 3, 0})},
        {SplinePoint({0, 0, 0}), SplinePoint({1, 1, 0}), SplinePoint({2, 0, 0})},
    };
    for (const auto& shape : shapes) {
        spline->SetPoints(shape);
        // The fixture's mesh is reused for every shape while its counterpart is new each time.
        // Both do the same arithmetic on the same points, so exact equality can be asked for.
        const SplineMesh::Geometry& rebuilt = mesh->geometry();
        GameObject* other = Make("fresh");
        other->AddComponent<Spline>()->SetPoints(shape);
        const SplineMesh::Geometry& fresh = other->AddComponent<SplineMesh>()->geometry();
        EXPECT_EQ(rebuilt.vertices, fresh.vertices);
        EXPECT_EQ(rebuilt.normals, fresh.normals);
        EXPECT_EQ(rebuilt.triangles, fresh.triangles);
    }
}

TEST_F(SplineMeshTest, FewerThanTwoPointsOrAMissingChannelGiveNothing) {
    spline->SetPoints({SplinePoint({0, 0, 0})});
    // A single point spans no segment, which gives an empty mesh and no error; a channel index
    // that does not exist throws instead.
    EXPECT_TRUE(mesh->geometry().vertices.empty());
    EXPECT_THROW(mesh->GetChannel(1), IndexOutOfRangeError);
}
}  // namespace
