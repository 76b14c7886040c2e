/*
 * Pins down how many points the smoother returns and where they lie. Each stretch between
 * neighbouring control points yields its start point plus evenly stepped points before its end, so
 * the final control point is not returned. The plain tests pass vectors directly; the last one
 * passes scene components, whose world positions are used.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Transform.h"
#include "puzzle/CurvedLinePoint.h"
#include "puzzle/LineSmoother.h"
#include "tests/support/EngineFixture.h"

namespace {
TEST(LineSmootherTest, PointCounts) {
    struct Case {
        const char* what;
        std::vector<Vector3> points;
        float segmentSize;
        size_t count;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The expected count per stretch is its length over the segment size, rounded down but at
    // least 1: 1.0 / 0.15 = 6.67 gives 6, and 0.2 / 0.15 = 1.33 gives 1. Unusable sizes fall back
    // to the start point alone, even for the repeated point, where length and size are both 0.
    const Case cases[] = {
        {"1.0 apart: p0 and five between", {{0, 0, 0}, {1, 0, 0}}, 0.15f, 6},
        {"0.2 apart: p0 alone", {{0, 0, 0}, {0.2f, 0, 0}}, 0.15f, 1},
        {"0.3 apart: k = 2, one between", {{0, 0, 0}, {0, 0.3f, 0}}, 0.15f, 2},
        {"one point", {{4, 4, 4}}, 0.15f, 0},
        {"no point", {}, 0.15f, 0},
        {"segment size 0", {{0, 0, 0}, {1, 0, 0}}, 0.0f, 1},
        {"segment size NaN", {{0, 0, 0}, {1, 0, 0}}, nan, 1},
        {"negative segment size", {{0, 0, 0}, {1, 0, 0}}, -0.1f, 1},
        {"repeated point", {{1, 1, 0}, {1, 1, 0}}, 0.0f, 1},
        {"three points: 6 + 1, last dropped", {{0, 0, 0}, {1, 0, 0}, {1, 0.2f, 0}}, 0.15f, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto line = LineSmoother::SmoothLine(c.points, c.segmentSize);
        ASSERT_EQ(line.size(), c.count);
        // Fewer than two control points give an empty line, on which front() must not be called.
        if (!line.empty()) {
            EXPECT_EQ(line.front(), c.points.front());
        }
    }
}

TEST(LineSmootherTest, TwoPointsGiveEvenStepsOnTheStraightLine) {
    auto line = LineSmoother::SmoothLine(std::vector<Vector3>{{0, 0, 0}, {0, 1, 0}}, 0.15f);
    ASSERT_EQ(line.size(), 6u);
    for (int s = 0; s < 6; ++s) {
        // Six steps divide the unit length into sixths, so the last point is at 5/6 and not at 1.
        EXPECT_NEAR(line[s].y, s / 6.0f, 1e-5f);
        EXPECT_NEAR(line[s].x, 0.0f, 1e-6f);
    }
}

TEST(LineSmootherTest, ACornerIsRoundedThroughItsControlPoint) {
    // A right angle: the curve passes the corner point and bends smoothly, staying inside the box.
    std::vector<Vector3> pts{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}};
    auto line = LineSmoother::SmoothLine(pts, 0.125f);
    // Each side gives 1 / 0.125 = 8 points. The repeated last control point adds a stretch of zero
    // length that yields only its start, which brings the true end (1, 1, 0) into the line. The
    // second side therefore begins at index 8, exactly on the corner.
    ASSERT_EQ(line.size(), 8u + 8u + 1u);
    EXPECT_EQ(line[8], pts[1]);
    for (const Vector3& p : line) {
        EXPECT_GE(p.x, -1e-5f);
        EXPECT_LE(p.x, 1 + 1e-5f);
        EXPECT_GE(p.y, -1e-5f);
        EXPECT_LE(p.y, 1 + 1e-5f);
    }
}

// Unlike the tests above, this one creates game objects and so needs the engine fixture.
class LinePointsTest : public EngineTest {};

TEST_F(LinePointsTest, ControlPointsAreReadAtTheirWorldPositions) {
    GameObject* parent = Make("band");
    parent->transform()->SetPosition({10, 0, 0});
    std::vector<Ref<CurvedLinePoint>> points;
    for (float x : {0.0f, 1.0f}) {
        GameObject* g = GameObject::Create("p", parent->transform());
        g->transform()->SetLocalPosition({x, 0, 0});
        points.push_back(g->AddComponent<CurvedLinePoint>());
    }
    points.insert(points.begin() + 1, Ref<CurvedLinePoint>());  // a missing entry is left out
    auto line = LineSmoother::SmoothLine(points, 0.25f);
    // The points lie at x = 10 and 11 in the world, so 1 / 0.25 = 4 points come back and index 2
    // is halfway, at 10.5; local positions would start at 0.
    ASSERT_EQ(line.size(), 4u);
    EXPECT_EQ(line[0], (Vector3{10, 0, 0}));
    EXPECT_NEAR(line[2].x, 10.5f, 1e-5f);
}
}  // namespace
