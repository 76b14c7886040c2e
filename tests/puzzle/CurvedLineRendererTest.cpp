/*
 * Checks how a CurvedLineRenderer joins two groups of points into one line and one spline, and
 * when it rebuilds them. The fixture makes three child points and shares the middle one between
 * the groups. One test lets a frame do the work, while the others call EditorSetup or GetPoints
 * directly.
 */
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "puzzle/CurvedLineRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {
// A band curve: groups A = (0,0)-(1,0) and B = (1,0)-(1,0.5), segment size 0.25, on an object moved to
// x = 5, with its line renderer and spline on the same object.
class CurvedLineRendererTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* g = Make("curve");
        g->transform()->SetPosition({5, 0, 0});
        line = g->AddComponent<LineRenderer>();
        spline = g->AddComponent<Spline>();
        curve = g->AddComponent<CurvedLineRenderer>();
        curve->splineComputer = spline;
        // These are local positions under an object at x 5, so the last point ends up at (6, 0.5,
        // 0) in the world.
        for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{1, 0.5f, 0}}) {
            GameObject* point = GameObject::Create("point", g->transform());
            point->transform()->SetLocalPosition(p);
            points.push_back(point->AddComponent<CurvedLinePoint>());
        }
        curve->curveA = {points[0], points[1]};
        curve->curveB = {points[1], points[2]};
        for (float* s : {&curve->lineASegmentSize, &curve->lineBSegmentSize}) *s = 0.25f;
    }
    std::vector<Ref<CurvedLinePoint>> points;
    LineRenderer* line = nullptr;
    Spline* spline = nullptr;
    CurvedLineRenderer* curve = nullptr;
};

TEST_F(CurvedLineRendererTest, FirstFrameJoinsTheGroupsIntoItsOwnLineAndTheSpline) {
    Frames(1);
    EXPECT_EQ(curve->line.Raw(), line);
    ASSERT_EQ(curve->linePoints.size(), 3u);
    EXPECT_EQ(curve->linePositions[2], (Vector3{6, 0.5f, 0}));
    // A: (5,0) and three between; B: (6,0) and one between (0.5 / 0.25 = 2).
    ASSERT_EQ(line->positionCount(), 6);
    EXPECT_EQ(line->GetPosition(0), (Vector3{5, 0, 0}));
    EXPECT_EQ(line->GetPosition(4), (Vector3{6, 0, 0}));
    auto splinePoints = spline->GetPoints(SplineSpace::World);
    ASSERT_EQ(splinePoints.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR((splinePoints[i].position - line->GetPosition(i)).magnitude(), 0.0f, 1e-5f) << i;
        EXPECT_EQ(splinePoints[i].size, 1.0f);
    }
    // The old positions now match the current ones, which is how a later pass can tell that
    // nothing moved.
    EXPECT_EQ(curve->linePositionsOld, curve->linePositions);
}

TEST_F(CurvedLineRendererTest, RebuildsOnlyWhenAPointMoved) {
    curve->line = line;
    curve->EditorSetup();
    unsigned long built = spline->version();
    // Emptied by hand, so that a needless rebuild would show as a count above 0.
    line->SetPositions({});

    curve->EditorSetup();  // nothing moved
    EXPECT_EQ(spline->version(), built);
    EXPECT_EQ(line->positionCount(), 0);

    points[2]->transform()->SetLocalPosition({1, 1, 0});
    curve->EditorSetup();
    EXPECT_EQ(spline->version(), built + 1);
    // Moving the end from y 0.5 to y 1 doubles B: 1 / 0.25 = 4 positions, beside A's unchanged 4.
    EXPECT_EQ(line->positionCount(), 4 + 4);
}

TEST_F(CurvedLineRendererTest, InactivePointsAreNotCollected) {
    points[2]->gameObject()->SetActive(false);
    // The point is left out of both lists although curveB was given it, so the two stay equally
    // long.
    curve->GetPoints();
    EXPECT_EQ(curve->linePoints.size(), 2u);
    EXPECT_EQ(curve->linePositions.size(), 2u);
}
}  // namespace
