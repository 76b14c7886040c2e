/*
 * Checks the geometry and random helpers of the level tools on small inputs whose answers can be
 * worked out by hand. Hulls, box overlaps and distances are tested alone first, then the band
 * loops, whose points are measured against the nails with the same distance function. Colour
 * orders are checked for the rules they keep over a range of seeds, not against fixed lists. Each
 * random source is seeded inside the test that uses it, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "tools/BandShape.h"
#include "tools/ColourSequence.h"
#include "tools/LevelRandom.h"
#include "tools/PlanarGeometry.h"

namespace {
TEST(PlanarGeometryTest, HullKeepsCornersAnticlockwise) {
    // A square with a point inside and one on an edge: only the corners are kept.
    const std::vector<Vector2> points = {{1, 1}, {0, 0}, {2, 0}, {1, 0}, {2, 2}, {0, 2}};
    const std::vector<int> hull = PlanarGeometry::ConvexHull(points);
    ASSERT_EQ(hull.size(), 4u);
    EXPECT_EQ(hull.front(), 1);  // leftmost, then lowest
    // Three neighbouring corners must turn strictly left, which fails for a clockwise hull and for
    // a point left on an edge.
    for (size_t i = 0; i < hull.size(); ++i) {
        const Vector2 a = points[hull[i]], b = points[hull[(i + 1) % 4]], c = points[hull[(i + 2) % 4]];
        EXPECT_GT(PlanarGeometry::Cross(a, b, c), 0.0f);
    }
    EXPECT_EQ(PlanarGeometry::ConvexHull({{3, 3}, {1, 1}}).size(), 2u);
    EXPECT_EQ(PlanarGeometry::ConvexHull({{0, 0}, {1, 1}, {2, 2}}).size(), 2u);  // all on one line
}

TEST(PlanarGeometryTest, BoxOverlap) {
    struct Case {
        const char* what;
        PlanarBox a, b;
        bool overlap;
    };
    // A box is a centre, a length along x at angle 0, a width and an angle in degrees. End to end,
    // the half lengths add up to 1 + 1 = 2, short of the 2.1 between the centres.
    const Case cases[] = {
        {"crossing at right angles", {{0, 0}, 2, 0.2f, 0}, {{0, 0}, 2, 0.2f, 90}, true},
        {"side by side, apart", {{0, 0}, 2, 0.2f, 0}, {{0, 0.5f}, 2, 0.2f, 0}, false},
        {"end to end, apart", {{0, 0}, 2, 0.2f, 0}, {{2.1f, 0}, 2, 0.2f, 0}, false},
        {"a diagonal past a corner", {{0, 0}, 1, 1, 0}, {{1.2f, 1.2f}, 1, 0.1f, -45}, false},
        {"a diagonal over a corner", {{0, 0}, 1, 1, 0}, {{0.45f, 0.45f}, 1, 0.1f, -45}, true},
        {"one inside the other", {{0, 0}, 4, 4, 30}, {{0.5f, 0}, 0.5f, 0.5f, 10}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlanarGeometry::Overlap(c.a, c.b), c.overlap);
        EXPECT_EQ(PlanarGeometry::Overlap(c.b, c.a), c.overlap);
    }
}

TEST(PlanarGeometryTest, DistancesAndTurns) {
    EXPECT_FLOAT_EQ(PlanarGeometry::DistanceToSegment({0, 1}, {-1, 0}, {1, 0}), 1.0f);
    // Past the end, the distance is to the end point: (3, 0) is on the segment's line but 2 away
    // from (1, 0). A segment of no length counts as a point.
    EXPECT_FLOAT_EQ(PlanarGeometry::DistanceToSegment({3, 0}, {-1, 0}, {1, 0}), 2.0f);
    EXPECT_FLOAT_EQ(PlanarGeometry::DistanceToSegment({2, 2}, {1, 1}, {1, 1}), std::sqrt(2.0f));
    // A positive angle turns anticlockwise: (2, 1) is one right of the pivot and ends one above
    // it, at (1, 2).
    const Vector2 turned = PlanarGeometry::Rotate({2, 1}, {1, 1}, 90);
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 2.0f, 1e-5f);
}

// The loop's points lie at the wrap radius round its nails, its groups chain end to start and the last
// one closes on the first point.
void ExpectClosedLoop(const BandShape& shape, const std::vector<Vector2>& nails, float radius) {
    ASSERT_EQ(shape.groups.size(), nails.size());
    for (const Vector2& p : shape.points) {
        float nearest = INFINITY;
        // The modulo adds the run from the last nail back to the first; with two nails it is the
        // same segment again.
        for (size_t i = 0; i < nails.size(); ++i)
            nearest = std::min(nearest,
                               PlanarGeometry::DistanceToSegment(p, nails[i], nails[(i + 1) % nails.size()]));
        EXPECT_NEAR(nearest, radius, 1e-4f);
    }
    for (size_t g = 0; g + 1 < shape.groups.size(); ++g)
        EXPECT_EQ(shape.groups[g].back(), shape.groups[g + 1].front());
    const std::vector<int>& last = shape.groups.back();
    ASSERT_GE(last.size(), 3u);
    EXPECT_EQ(last[last.size() - 1], 0);
    EXPECT_EQ(last[last.size() - 2], 0);
    std::set<int> used;
    for (const auto& group : shape.groups) used.insert(group.begin(), group.end());
    EXPECT_EQ(used.size(), shape.points.size());  // every point belongs to the curve
}

TEST(BandShapeTest, LoopRoundTwoNails) {
    BandShape::Style style;
    const std::vector<Vector2> nails = {{-1, 0}, {2, 0}};
    const BandShape shape = BandShape::AroundNails(nails, style);
    ExpectClosedLoop(shape, nails, style.wrapRadius);
    // 180° round each nail in 45° steps: start, end and three points between per group.
    EXPECT_EQ(shape.points.size(), 10u);
    // One row of segments along the nails' line, wide enough for both runs, reaching past both nails.
    ASSERT_FALSE(shape.segments.empty());
    float covered = 0;
    for (const PlanarBox& box : shape.segments) {
        EXPECT_NEAR(box.centre.y, 0.0f, 1e-5f);
        EXPECT_GE(box.width, 2 * style.wrapRadius);
        EXPECT_LE(box.length, style.segmentLength + 1e-4f);
        covered += box.length;
    }
    // The nails are 3 apart and the loop reaches one wrap radius past each, so the summed lengths
    // must exceed both together.
    EXPECT_GT(covered, 3.0f + 2 * style.wrapRadius);
}

TEST(BandShapeTest, LoopRoundASquare) {
    BandShape::Style style;
    const std::vector<Vector2> nails = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const BandShape shape = BandShape::AroundNails(nails, style);
    ExpectClosedLoop(shape, nails, style.wrapRadius);
    // Each run lies outside the square, on the far side of its edge from the centre.
    for (const PlanarBox& box : shape.segments) {
        // The centre is (1, 1) and the half side 1, so the larger offset is the one across the
        // run.
        const float out = std::max(std::fabs(box.centre.x - 1), std::fabs(box.centre.y - 1));
        EXPECT_NEAR(out, 1 + style.wrapRadius, 1e-4f);
    }
    EXPECT_TRUE(BandShape::AroundNails({{1, 1}}, style).points.empty());
}

TEST(ColourSequenceTest, ThreesWithinTheRackBound) {
    struct Case {
        int bands, colours, maxPending;
        float interleave;
    };
    // Each case has at least three bands per colour, such as 60 for 11, so all the colours asked
    // for can appear.
    const Case cases[] = {
        {3, 1, 2, 0.0f}, {6, 2, 2, 1.0f}, {30, 6, 3, 0.5f}, {60, 11, 5, 0.8f}, {90, 11, 6, 1.0f}};
    for (const Case& c : cases) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(std::to_string(c.bands) + " bands, seed " + std::to_string(seed));
            LevelRandom random(seed);
            const std::vector<int> order =
                ColourSequence::Make(c.bands, c.colours, c.maxPending, c.interleave, random);
            ASSERT_EQ(order.size(), static_cast<size_t>(c.bands));
            EXPECT_TRUE(ColourSequence::InThrees(order));
            EXPECT_LE(ColourSequence::PeakPending(order), c.maxPending);
            EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), static_cast<size_t>(c.colours));
        }
    }
}

TEST(ColourSequenceTest, TwoWaitingMeansOneColourAtATime) {
    LevelRandom random(3);
    const std::vector<int> order = ColourSequence::Make(12, 3, 2, 1.0f, random);
    // Two bands of different colours would fill both waiting places, and no third band could
    // complete a match. So even full interleaving has to give whole threes.
    for (size_t i = 0; i < order.size(); i += 3) {
        EXPECT_EQ(order[i], order[i + 1]);
        EXPECT_EQ(order[i], order[i + 2]);
    }
}

TEST(ColourSequenceTest, PeakPendingCountsWhatWaits) {
    EXPECT_EQ(ColourSequence::PeakPending({0, 0, 0}), 2);
    // Six wait after the sixth band; the seventh completes colour 0, and the count only falls from
    // there.
    EXPECT_EQ(ColourSequence::PeakPending({0, 1, 2, 0, 1, 2, 0, 1, 2}), 6);
    EXPECT_EQ(ColourSequence::PeakPending({}), 0);
    EXPECT_FALSE(ColourSequence::InThrees({0, 0, 1, 1, 1}));
    // Out of range arguments are brought into range rather than refused.
    LevelRandom random(1);
    // 7 bands are cut to 6, the multiple of three below, and 2 bands leave none.
    EXPECT_EQ(ColourSequence::Make(7, 9, 0, 2.0f, random).size(), 6u);
    EXPECT_TRUE(ColourSequence::Make(2, 1, 2, 0.5f, random).empty());
}

TEST(LevelRandomTest, SameSeedSameDraws) {
    LevelRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 10);
        EXPECT_EQ(x, b.Range(0, 10));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 10);
        // Once a difference is found, the short circuit stops drawing from c, while a and b go on
        // in step.
        differs = differs || x != c.Range(0, 10);
    }
    EXPECT_TRUE(differs);
    // The upper bound is exclusive, yet an empty range gives its lower bound. Weighted returns an
    // index, or -1 when no weight is above zero.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Weighted({0, 0}), -1);
    EXPECT_EQ(a.Weighted({0, 1, 0}), 1);
}
}  // namespace
