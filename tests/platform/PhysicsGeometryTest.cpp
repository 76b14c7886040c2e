/*
 * Tests the box sweep, the ray cast, the bounds helpers, the hit order and the bounding volume
 * tree behind the broadphase. Tables of worked cases fix exact distances, points and normals,
 * while random tests compare the fast code with a slower or separate way to the same answer: edge
 * casts for the sweep, a scan over plain bounds for the tree. The random generators have fixed
 * seeds, and the tests also count how often each outcome came up, so that a run cannot pass by
 * exercising one kind of case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "platform/physics/Bvh.h"
#include "platform/physics/PhysicsGeometry.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// How far a cube of half size 1 reaches along x and y once it is turned by 45 degrees about z,
// hence its place in many expected distances.
const float kRoot2 = std::sqrt(2.0f);

void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

OrientedBox Box(Vector3 center, Vector3 halfExtents, Vector3 euler = {}) {
    return {center, halfExtents, Quaternion::Euler(euler)};
}

OrientedBox Cube(Vector3 center, float half, Vector3 euler = {}) {
    return Box(center, {half, half, half}, euler);
}

// Overlap decided without the separating-axis code: two convex boxes meet exactly when an edge of one
// reaches into the other (an edge that starts inside counts).
bool OverlapByEdges(const OrientedBox& a, const OrientedBox& b) {
    // Casts a ray along each of the twelve edges of `from`: three axis directions times four sign
    // pairs for the other two axes. Each ray begins at the edge's lower end and is as long as the
    // edge, 2 * h[axis], so a box beyond the far end does not count.
    auto edgeHits = [](const OrientedBox& from, const OrientedBox& into) {
        auto axes = from.Axes();
        Vector3 h = from.halfExtents;
        for (int axis = 0; axis < 3; ++axis) {
            // The two remaining axes, wrapped around: axis 1 gives u = 2 and v = 0.
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            for (float su : {-1.0f, 1.0f})
                for (float sv : {-1.0f, 1.0f}) {
                    Vector3 start =
                        from.center + axes[u] * (su * h[u]) + axes[v] * (sv * h[v]) - axes[axis] * h[axis];
                    if (RayBox(Ray(start, axes[axis]), 2.0f * h[axis], into)) return true;
                }
        }
        return false;
    };
    // One direction is not enough. The edges of a large box miss a small box lying inside it, but
    // the small box's edges start inside the large one and count as hits.
    return edgeHits(a, b) || edgeHits(b, a);
}

OrientedBox MovedBy(OrientedBox box, Vector3 offset) {
    box.center += offset;
    return box;
}

// Used to give a contact test a little room, as boxes that just touch may end up a rounding error
// apart.
OrientedBox Grown(OrientedBox box, float by) {
    box.halfExtents += Vector3{by, by, by};
    return box;
}

// ---- Box sweep ----

// An expected hit; a zero normal means the normal is not checked (ties between faces).
SweepHit Hit(float distance, Vector3 point, Vector3 normal = {}) {
    return {distance, point, normal};
}
constexpr std::nullopt_t kMiss = std::nullopt;

// Past the first assertion both sides agree, so an empty `actual` is an expected miss. A failed
// ASSERT leaves only this helper; the caller's loop goes on to its next case.
void ExpectHit(const std::optional<SweepHit>& actual, const std::optional<SweepHit>& expected) {
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (!actual) return;
    EXPECT_NEAR(actual->distance, expected->distance, 1e-4f);
    ExpectNear(actual->point, expected->point);
    if (expected->normal != Vector3::zero()) ExpectNear(actual->normal, expected->normal);
}

struct SweepCase {
    const char* name;
    OrientedBox moving;
    Vector3 direction;
    float maxDistance;
    OrientedBox target;
    std::optional<SweepHit> expected;
};

// Two cubes whose facing edges cross at right angles: A has an edge along y pointing at +x, B (centred at
// x = 3.2) an edge along z pointing at -x. Every face axis overlaps; only x = a_y cross b_z separates them
// until the gap of 3.2 - 2 sqrt 2 is closed.
const OrientedBox kEdgeA = Cube({0, 0, 0}, 1, {0, 45, 0});
const OrientedBox kEdgeB = Cube({3.2f, 0, 0}, 1, {0, 0, 45});

TEST(PhysicsGeometry, SweepBoxCases) {
    const OrientedBox unit = Cube({0, 0, 0}, 0.5f);
    const OrientedBox ahead = Cube({0, 0, 5}, 0.5f);
    // Its bounds are wider than the box itself: they reach 1.414 on x and y, while the box ends
    // where |x| + |y| = 1.414.
    const OrientedBox diamond = Cube({0, 0, 0}, 1, {0, 0, 45});
    const Vector3 diagonal = Vector3(1, 1, 0).normalized();
    // The expected point is the target's point nearest to the moving box's centre at contact:
    // after a sweep of 4 the centre is at z = 4 and the near face at 4.5. A box that overlaps at
    // the start reports distance 0 and, where the normal is checked, one that points against the
    // motion. Distances are in world units whatever the direction's length, so {0, 0, 7} still
    // hits at 4. A negative or zero distance still reports an overlap at the start, but a NaN
    // distance reports nothing.
    const SweepCase cases[] = {
        {"separated sideways never touch", unit, {0, 0, 1}, 100, Cube({3, 0, 5}, 0.5f), kMiss},
        {"hit ahead on the axis", unit, {0, 0, 1}, 100, ahead, Hit(4, {0, 0, 4.5f}, Vector3{0, 0, -1})},
        {"unlimited distance", unit, {0, 0, 1}, kInf, ahead, Hit(4, {0, 0, 4.5f}, Vector3{0, 0, -1})},
        {"target behind the start", unit, {0, 0, 1}, 100, Cube({0, 0, -5}, 0.5f), kMiss},
        {"max distance just short", unit, {0, 0, 1}, 3.99f, ahead, kMiss},
        {"max distance just long", unit, {0, 0, 1}, 4.01f, ahead, Hit(4, {0, 0, 4.5f}, Vector3{0, 0, -1})},
        {"non-unit direction is normalised", unit, {0, 0, 7}, 4.01f, ahead, Hit(4, {0, 0, 4.5f})},
        // The axes are tried all at once; a tie goes to the first in order, the target's own x.
        {"entering across an edge reports the first face",
         unit,
         {1, 0, 1},
         100,
         Cube({2, 0, 2}, 0.5f),
         Hit(kRoot2, {1.5f, 0, 1.5f}, Vector3{-1, 0, 0})},
        {"rotated target: bounds meet, box misses",
         Cube({1.1f, 1.1f, -5}, 0.1f),
         {0, 0, 1},
         100,
         diamond,
         kMiss},
        {"rotated target hit",
         Cube({0.5f, 0.5f, -5}, 0.1f),
         {0, 0, 1},
         100,
         diamond,
         Hit(3.9f, {0.5f, 0.5f, -1}, Vector3{0, 0, -1})},
        {"overlap at start",
         Cube({0.3f, 0, 0}, 0.2f),
         {0, 0, 1},
         100,
         unit,
         Hit(0, {0.3f, 0, 0}, Vector3{0, 0, -1})},
        {"overlap at start moving away",
         Cube({0.3f, 0, 0}, 0.2f),
         {0, 0, -1},
         100,
         unit,
         Hit(0, {0.3f, 0, 0}, Vector3{0, 0, 1})},
        {"overlap at start with zero distance",
         Cube({0.3f, 0, 0}, 0.2f),
         {0, 0, 1},
         0,
         unit,
         Hit(0, {0.3f, 0, 0})},
        {"overlap at start with negative distance",
         Cube({0.3f, 0, 0}, 0.2f),
         {0, 0, 1},
         -1,
         unit,
         Hit(0, {0.3f, 0, 0})},
        {"negative distance sweeps nothing", unit, {0, 0, 1}, -1, ahead, kMiss},
        {"NaN distance finds nothing", Cube({0.3f, 0, 0}, 0.2f), {0, 0, 1}, std::nanf(""), unit, kMiss},
        {"zero direction tests the start overlap",
         Cube({0.3f, 0, 0}, 0.2f),
         {0, 0, 0},
         100,
         unit,
         Hit(0, {0.3f, 0, 0})},
        {"zero direction does not move", unit, {0, 0, 0}, 100, ahead, kMiss},
        {"faces touching at the start count",
         Cube({0, 0, -1}, 0.5f),
         {0, 0, 1},
         100,
         unit,
         Hit(0, {0, 0, -0.5f})},
        {"touching with nearly parallel edges",
         Cube({0, 0, -1}, 0.5f),
         {1, 0, 0},
         1,
         Cube({0, 0, 0}, 0.5f, {0, 0, 0.01f}),
         Hit(0, {0, 0, -0.5f})},
        {"diagonal sweep", unit, diagonal, 100, Cube({5, 5, 0}, 0.5f), Hit(4 * kRoot2, {4.5f, 4.5f, 0})},
        {"diagonal sweep passes beside", unit, diagonal, 100, Cube({5, -5, 0}, 0.5f), kMiss},
        {"crossed edges apart, moving along an edge", kEdgeA, {0, 1, 0}, 100, kEdgeB, kMiss},
        {"crossed edges meet edge on edge",
         kEdgeA,
         {1, 0, 0},
         100,
         kEdgeB,
         Hit(3.2f - 2 * kRoot2, {3.2f - kRoot2, 0, 0}, Vector3{-1, 0, 0})},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectHit(SweepBox(c.moving, c.direction, c.maxDistance, c.target), c.expected);
    }
}

TEST(PhysicsGeometry, RotatedTargetMissIsNotABoundsArtefact) {
    // The broadphase would pass this pair on; only the exact test rejects it.
    OrientedBox moving = Cube({1.1f, 1.1f, -5}, 0.1f);
    OrientedBox diamond = Cube({0, 0, 0}, 1, {0, 0, 45});
    // The moving box covers 1.0 to 1.2 on x and y, inside the bounds' 1.414. Its corner nearest
    // the axis has |x| + |y| = 2.0, well outside the turned box.
    EXPECT_TRUE(SweptBounds(moving.WorldBounds(), {0, 0, 1}, 100).Intersects(diamond.WorldBounds()));
    EXPECT_FALSE(SweepBox(moving, {0, 0, 1}, 100, diamond));
}

// The sweep agrees with an overlap test built only from edge ray casts: nothing meets before the reported
// distance, the boxes meet there, and a miss meets nowhere along the way.
TEST(PhysicsGeometry, SweepBoxAgreesWithEdgeCastsOnRandomBoxes) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(-3, 3), half(0.2f, 1.5f), angle(0, 360), reach(0, 8);
    int hits = 0, misses = 0, startOverlaps = 0;
    for (int n = 0; n < 400; ++n) {
        OrientedBox moving = Box({pos(rng), pos(rng), pos(rng)}, {half(rng), half(rng), half(rng)},
                                 {angle(rng), angle(rng), angle(rng)});
        OrientedBox target = Box({pos(rng), pos(rng), pos(rng)}, {half(rng), half(rng), half(rng)},
                                 {angle(rng), angle(rng), angle(rng)});
        if (n % 2 == 1) moving.center = moving.center * 2.0f;  // start half of them further away
        // Roughly towards the target, so that many sweeps meet it and many just pass it.
        Vector3 aim = target.center - moving.center + Vector3(pos(rng), pos(rng), pos(rng));
        Vector3 direction = aim.normalized();
        // Without a direction there is no path to step along, so the sample is skipped and counts
        // neither as a hit nor as a miss.
        if (direction == Vector3::zero()) continue;
        float maxDistance = reach(rng);
        SCOPED_TRACE(n);

        std::optional<SweepHit> hit = SweepBox(moving, direction, maxDistance, target);
        // Stops 0.02 short of a reported hit, as the two methods may round differently near the
        // contact. For an overlap at the start this is -0.02, so the loop below does not run at
        // all.
        float clearUntil = hit ? hit->distance - 0.02f : maxDistance;
        for (float t = 0; t <= clearUntil; t += 0.02f)
            ASSERT_FALSE(OverlapByEdges(MovedBy(moving, direction * t), target)) << "meets at " << t;
        if (!hit) {
            // The steps need not land on the end of the path: with a distance of 1.03 the last
            // step is near 1.02, so the end is tested by itself.
            ASSERT_FALSE(OverlapByEdges(MovedBy(moving, direction * maxDistance), target));
            ++misses;
            continue;
        }
        ++hits;
        if (hit->distance == 0) ++startOverlaps;
        EXPECT_LE(hit->distance, maxDistance);
        // At the reported distance the boxes may only just touch, so the target is grown by 0.001
        // to keep rounding from opening a gap between them.
        EXPECT_TRUE(OverlapByEdges(MovedBy(moving, direction * hit->distance), Grown(target, 1e-3f)));
        // The reported point lies on (or, for a start overlap, in) the target.
        ExpectNear(target.ClosestPoint(hit->point), hit->point, 1e-3f);
    }
    // Real hits, overlaps at the start and misses must each turn up more than 20 times; otherwise
    // the random ranges no longer exercise all three branches of the loop.
    EXPECT_GT(hits - startOverlaps, 20);
    EXPECT_GT(startOverlaps, 20);
    EXPECT_GT(misses, 20);
}

// Shapes made once give the box sweep's distance, bit for bit, for every kind of pair: apart, touching,
// about one centre (the probe against its own box), flat and upright, along and across the motion.
TEST(PhysicsGeometry, SweepDistanceOfShapesIsTheBoxSweepsDistance) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> pos(-3, 3), half(0.0f, 1.5f), angle(0, 360), reach(0, 8);
    const Vector3 directions[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {0.3f, -0.2f, 0.9f}};
    int hits = 0, misses = 0, sameCentre = 0;
    for (int n = 0; n < 4000; ++n) {
        // Two samples in three turn about z only, which makes many pairs share the z axis and
        // gives the sweep parallel axes to deal with. The others turn freely.
        const bool upright = n % 3 != 0;
        auto turn = [&] {
            return upright ? Vector3{0, 0, angle(rng)} : Vector3{angle(rng), angle(rng), angle(rng)};
        };
        OrientedBox moving = Box({pos(rng), pos(rng), pos(rng)}, {half(rng), half(rng), half(rng)}, turn());
        OrientedBox target = Box({pos(rng), pos(rng), pos(rng)}, {half(rng), half(rng), half(rng)}, turn());
        if (n % 4 == 1) target.center = moving.center;
        // Places a copy of the moving box one full depth further along z, so that an upright pair
        // shares a face plane exactly.
        if (n % 4 == 2)
            target = {moving.center + Vector3{0, 0, 2 * moving.halfExtents.z}, moving.halfExtents,
                      moving.orientation};
        // The same remainder picks the direction and the layout: pairs about one centre sweep
        // along -z, and the stacked pairs sweep along x, across their shared face.
        const Vector3 direction = directions[n % 4].normalized();
        // The remainders by 3, 4 and 5 have no common factor, so each mix of turn, layout and
        // limited or unlimited distance comes up once in every 60 samples.
        const float maxDistance = n % 5 == 0 ? reach(rng) : kInf;
        SCOPED_TRACE(n);
        std::optional<SweepHit> hit = SweepBox(moving, direction, maxDistance, target);
        std::optional<float> distance =
            SweepDistance(SweepShape(moving, direction), maxDistance, SweepShape(target, direction));
        ASSERT_EQ(hit.has_value(), distance.has_value());
        if (!hit) {
            ++misses;
            continue;
        }
        ++hits;
        if (moving.center == target.center) ++sameCentre;
        // Compares the bits because == would let 0 and -0 pass as equal, and a tolerance would
        // hide a different order of arithmetic.
        ASSERT_EQ(std::bit_cast<uint32_t>(hit->distance), std::bit_cast<uint32_t>(*distance));
    }
    EXPECT_GT(misses, 500);
    // Pairs about one centre overlap from the start and give distance 0, so they are taken out to
    // show that enough other hits were compared.
    EXPECT_GT(hits - sameCentre, 500);
    EXPECT_GT(sameCentre, 500);
}

TEST(PhysicsGeometry, SweepDistanceOfBoxesWithoutNumbersIsNone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector3 up{0, 0, 1};
    const OrientedBox cube = Cube({0, 0, 0}, 1);
    // Every ordered comparison with NaN is false, so a test that just looks for a gap would find
    // none and take the boxes for overlapping. Both sweeps must answer with no hit.
    const OrientedBox broken = {{0, 0, 0}, {nan, 1, 1}, Quaternion::identity()};
    EXPECT_FALSE(SweepBox(cube, up, kInf, broken));
    EXPECT_FALSE(SweepDistance(SweepShape(cube, up), kInf, SweepShape(broken, up)));
    // The cube is swept against itself, which would be a hit at 0 with a usable distance, so the
    // NaN distance alone accounts for the empty result.
    EXPECT_FALSE(SweepDistance(SweepShape(cube, up), nan, SweepShape(cube, up)));
}

// ---- Ray cast ----

struct RayCase {
    const char* name;
    Ray ray;
    float maxDistance;
    OrientedBox box;
    std::optional<SweepHit> expected;
};

TEST(PhysicsGeometry, RayBoxCases) {
    const OrientedBox box = Cube({0, 0, 0}, 1);
    const OrientedBox diamond = Cube({0, 0, 0}, 1, {0, 0, 45});
    // Distances are in world units here too: {1, 1, 0} from (-5, -5) to the corner at (-1, -1)
    // gives 4 sqrt 2, about 5.66. In the off-centre case the ray runs at y = 1.2, where the turned
    // box begins at x = -(1.414 - 1.2) = -0.214, so it travels 4.786. A ray that starts inside
    // reports distance 0, its own origin, and a normal against its direction.
    const RayCase cases[] = {
        {"front face", Ray({0, 0, -5}, {0, 0, 1}), 100, box, Hit(4, {0, 0, -1}, Vector3{0, 0, -1})},
        {"unlimited distance", Ray({0, 0, -5}, {0, 0, 1}), kInf, box, Hit(4, {0, 0, -1})},
        {"passes beside", Ray({2, 0, -5}, {0, 0, 1}), 100, box, kMiss},
        {"box behind the origin", Ray({0, 0, 5}, {0, 0, 1}), 100, box, kMiss},
        {"max distance just short", Ray({0, 0, -5}, {0, 0, 1}), 3.99f, box, kMiss},
        {"max distance just long", Ray({0, 0, -5}, {0, 0, 1}), 4.01f, box, Hit(4, {0, 0, -1})},
        {"starts inside", Ray({0.5f, 0.2f, 0}, {1, 0, 0}), 100, box,
         Hit(0, {0.5f, 0.2f, 0}, Vector3{-1, 0, 0})},
        {"along a face plane inside", Ray({0, 0.5f, -5}, {0, 0, 1}), 100, box, Hit(4, {0, 0.5f, -1})},
        {"rotated box corner first", Ray({-5, 0, 0}, {1, 0, 0}), 100, diamond,
         Hit(5 - kRoot2, {-kRoot2, 0, 0})},
        {"rotated box off-centre", Ray({-5, 1.2f, 0}, {1, 0, 0}), 100, diamond,
         Hit(5 - (kRoot2 - 1.2f), {-(kRoot2 - 1.2f), 1.2f, 0}, Vector3{-1, 1, 0}.normalized())},
        {"rotated box: inside its bounds, outside the box", Ray({1.1f, 1.1f, -5}, {0, 0, 1}), 100, diamond,
         kMiss},
        {"diagonal ray", Ray({-5, -5, 0}, {1, 1, 0}), 100, box, Hit(4 * kRoot2, {-1, -1, 0})},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectHit(RayBox(c.ray, c.maxDistance, c.box), c.expected);
    }
}

// ---- Bounds helpers ----

TEST(PhysicsGeometry, BoundsOfBoxesAndSweeps) {
    // The turn about z widens x and y from 1 to 1.414 and leaves z at 1, so z runs from 2 to 4.
    Aabb rotated = Cube({1, 2, 3}, 1, {0, 0, 45}).WorldBounds();
    ExpectNear(rotated.min, {1 - kRoot2, 2 - kRoot2, 2});
    ExpectNear(rotated.max, {1 + kRoot2, 2 + kRoot2, 4});
    ExpectNear(Box({0, 0, 0}, {-1, 2, -3}).WorldBounds().max, {1, 2, 3});  // negative size, same box

    // An unlimited sweep along z stays finite (not NaN) across x and y.
    Aabb start{{0, 0, 0}, {1, 1, 1}};
    // Infinity times zero is NaN, and that is what a plain product of distance and direction would
    // give for x and y here.
    Aabb up = SweptBounds(start, {0, 0, 1}, kInf);
    ExpectNear(up.min, {0, 0, 0});
    EXPECT_EQ(up.max.x, 1);
    EXPECT_EQ(up.max.z, kInf);
    // The direction counts by its heading alone: {0, -2, 0} over 3 lowers the minimum to -3, not
    // -6.
    Aabb back = SweptBounds(start, {0, -2, 0}, 3);
    ExpectNear(back.min, {0, -3, 0});
    ExpectNear(back.max, {1, 1, 1});

    // RayEntry returns the distance at which the ray enters: 2 from z = -2 to the face at z = 0,
    // and 0 for an origin that is already inside.
    EXPECT_EQ(start.RayEntry({0.5f, 0.5f, -2}, {0, 0, 1}, 10), 2.0f);
    EXPECT_EQ(start.RayEntry({0.5f, 0.5f, 0.5f}, {0, 0, 1}, 10), 0.0f);
    // The box begins 2 away, beyond the limit of 1.5. The next ray runs parallel to the x faces
    // but outside them, at x = 2, so even an unlimited length does not help.
    EXPECT_FALSE(start.RayEntry({0.5f, 0.5f, -2}, {0, 0, 1}, 1.5f));
    EXPECT_FALSE(start.RayEntry({2, 0.5f, -2}, {0, 0, 1}, kInf));
}

// ---- Hit order ----

TEST(PhysicsGeometry, SortHitsByDistanceThenId) {
    std::vector<KeyedHit> hits = {
        {7, Hit(2.0f, {})}, {3, Hit(0.0f, {})}, {9, Hit(0.0f, {})}, {1, Hit(2.0f, {})}, {4, Hit(1.5f, {})}};
    SortHits(hits);
    std::vector<int> order;
    for (const KeyedHit& h : hits) order.push_back(h.id);
    // Ids 1 and 7 tie at 2.0 and were given as 7 before 1, so a stable sort by distance alone
    // would end in 7, 1.
    EXPECT_EQ(order, (std::vector<int>{3, 9, 4, 1, 7}));
}

// ---- Broadphase ----

struct Scene {
    std::vector<Aabb> bounds;  // by id; ids absent from the tree have empty slots marked in `present`
    std::vector<bool> present;
};

Aabb RandomBox(std::mt19937& rng, float spread, float maxSize) {
    std::uniform_real_distribution<float> pos(-spread, spread), size(0.05f, maxSize);
    Vector3 c{pos(rng), pos(rng), pos(rng)};
    // Half sizes, so a box can be up to twice maxSize wide.
    Vector3 h{size(rng), size(rng), size(rng)};
    return {c - h, c + h};
}

std::set<int> BruteAabb(const Scene& s, const Aabb& q) {
    std::set<int> out;
    for (int id = 0; id < static_cast<int>(s.bounds.size()); ++id)
        if (s.present[id] && s.bounds[id].Intersects(q)) out.insert(id);
    return out;
}

// Uses the same RayEntry test on single boxes, so a mismatch points at the tree's own bookkeeping
// or descent.
std::set<int> BruteRay(const Scene& s, Vector3 o, Vector3 d, float maxDistance) {
    std::set<int> out;
    for (int id = 0; id < static_cast<int>(s.bounds.size()); ++id)
        if (s.present[id] && s.bounds[id].RayEntry(o, d, maxDistance)) out.insert(id);
    return out;
}

// Takes the generator by reference so that a later call goes on with new queries instead of
// repeating the earlier ones.
void ExpectQueriesMatch(const Bvh& tree, const Scene& scene, std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(-12, 12), unit(-1, 1), reach(0, 30);
    for (int q = 0; q < 100; ++q) {
        Aabb query = RandomBox(rng, 12, q % 4 == 0 ? 6.0f : 1.0f);
        std::set<int> found;
        // insert returns false in `second` for an id that is already there, which catches a leaf
        // that is reported twice; comparing the sets alone would not show it.
        tree.Query(query, [&](int id) { EXPECT_TRUE(found.insert(id).second) << "reported twice: " << id; });
        // The record holds exact bounds, so the tree may not report a box merely because its
        // widened bounds meet the query.
        ASSERT_EQ(found, BruteAabb(scene, query)) << "box query " << q;

        Vector3 origin{pos(rng), pos(rng), pos(rng)};
        Vector3 dir{unit(rng), unit(rng), unit(rng)};
        if (q % 5 == 0) dir = {0, 0, -1};  // axis-parallel rays exercise the parallel slab path
        float maxDistance = q % 3 == 0 ? kInf : reach(rng);
        found.clear();
        tree.QueryRay(origin, dir, maxDistance, [&](int id) { found.insert(id); });
        ASSERT_EQ(found, BruteRay(scene, origin, dir, maxDistance)) << "ray query " << q;
    }
}

TEST(Bvh, QueriesMatchBruteForce) {
    std::mt19937 rng(42);
    Bvh tree;
    Scene scene;
    for (int id = 0; id < 400; ++id) {
        scene.bounds.push_back(RandomBox(rng, 10, 1.0f));
        scene.present.push_back(true);
        tree.Insert(id, scene.bounds.back());
    }
    ASSERT_TRUE(tree.IsValid());
    EXPECT_EQ(tree.Size(), 400);
    ExpectQueriesMatch(tree, scene, rng);
}

TEST(Bvh, RemoveAndUpdateKeepQueriesExact) {
    std::mt19937 rng(7);
    Bvh tree(0.2f);
    Scene scene;
    for (int id = 0; id < 300; ++id) {
        scene.bounds.push_back(RandomBox(rng, 10, 1.0f));
        scene.present.push_back(true);
        tree.Insert(id, scene.bounds.back());
    }
    // At most 0.1 on each axis, half of the 0.2 given to the tree's constructor, so none of these
    // moves should force a change of structure.
    std::uniform_real_distribution<float> nudge(-0.1f, 0.1f);
    int restructured = 0, inPlace = 0;
    for (int id = 0; id < 300; ++id) {
        if (id % 3 == 0) {
            EXPECT_TRUE(tree.Remove(id));
            scene.present[id] = false;
        } else if (id % 3 == 1) {
            // Small moves stay inside the fat bounds and leave the tree alone.
            Vector3 step{nudge(rng), nudge(rng), nudge(rng)};
            // The record follows even a move that leaves the tree's structure alone, since queries
            // are compared against the new exact box.
            scene.bounds[id] = {scene.bounds[id].min + step, scene.bounds[id].max + step};
            (tree.Update(id, scene.bounds[id]) ? restructured : inPlace)++;
        } else {
            scene.bounds[id] = RandomBox(rng, 10, 1.0f);
            (tree.Update(id, scene.bounds[id]) ? restructured : inPlace)++;
        }
    }
    // Ids with remainder 1 make up 100 of the 300. The count is exact, so it also says that none
    // of the 100 random jumps was handled in place.
    EXPECT_EQ(inPlace, 100);
    EXPECT_GT(restructured, 90);
    ASSERT_TRUE(tree.IsValid());
    EXPECT_EQ(tree.Size(), 200);
    EXPECT_FALSE(tree.Contains(0));
    EXPECT_TRUE(tree.Contains(1));
    // Removing an id that is already gone returns false and must leave the tree fit for the
    // queries that follow.
    EXPECT_FALSE(tree.Remove(0));
    ExpectQueriesMatch(tree, scene, rng);

    // Freed nodes are reused; the pool and the tree stay consistent.
    for (int id = 0; id < 300; id += 3) {
        scene.bounds[id] = RandomBox(rng, 10, 1.0f);
        scene.present[id] = true;
        tree.Insert(id, scene.bounds[id]);
    }
    ASSERT_TRUE(tree.IsValid());
    EXPECT_EQ(tree.Size(), 300);
    ExpectQueriesMatch(tree, scene, rng);
}

TEST(Bvh, InsertingAnExistingIdMovesIt) {
    Bvh tree;
    tree.Insert(5, {{0, 0, 0}, {1, 1, 1}});
    tree.Insert(5, {{10, 10, 10}, {11, 11, 11}});
    EXPECT_EQ(tree.Size(), 1);
    EXPECT_TRUE(tree.IsValid());
    int found = 0;
    tree.Query({{-1, -1, -1}, {2, 2, 2}}, [&](int) { ++found; });
    // Nothing may be left at the old place. The counter is not reset before the second query,
    // which works because it is still 0 here.
    EXPECT_EQ(found, 0);
    tree.Query({{10.5f, 10.5f, 10.5f}, {12, 12, 12}}, [&](int) { ++found; });
    EXPECT_EQ(found, 1);
}

TEST(Bvh, EmptyTreeAndEarlyStop) {
    Bvh tree;
    EXPECT_EQ(tree.Height(), -1);
    // Query returns how many nodes it looked at, which is 0 for an empty tree, and the callback
    // must not run.
    EXPECT_EQ(tree.Query({{-1, -1, -1}, {1, 1, 1}}, [](int) { ADD_FAILURE(); }), 0);
    EXPECT_TRUE(tree.IsValid());

    // Fifty identical boxes all match the query, so a single call can only come from the early
    // stop.
    for (int id = 0; id < 50; ++id) tree.Insert(id, {{0, 0, 0}, {1, 1, 1}});
    int calls = 0;
    tree.Query({{0, 0, 0}, {1, 1, 1}}, [&](int) {
        ++calls;
        // Returning false ends the query; the callbacks elsewhere that return nothing let it run
        // to the end.
        return false;
    });
    EXPECT_EQ(calls, 1);

    tree.Clear();
    EXPECT_EQ(tree.Size(), 0);
    EXPECT_EQ(tree.Height(), -1);
}

// A board-like layout: 1000 small boxes on a plane. A tap-sized unlimited sweep through the stack must
// look at a small part of the tree, whatever the insertion order.
TEST(Bvh, SmallQueryVisitsFewNodes) {
    Bvh tree;
    for (int id = 0; id < 1000; ++id) {
        // Forty columns by 25 rows: id 210 lands at x = 10, y = 5.
        float x = static_cast<float>(id % 40), y = static_cast<float>(id / 40);
        tree.Insert(id, {{x, y, 0}, {x + 0.8f, y + 0.8f, 0.2f}});  // row by row: worst case for a naive tree
    }
    ASSERT_TRUE(tree.IsValid());
    EXPECT_LE(tree.Height(), 20);  // balanced: about log2(1000) = 10

    // Starts at z = 30 and sweeps down through the plane. Its 10.1 to 10.3 by 5.1 to 5.3 footprint
    // lies within the box that spans 10 to 10.8 and 5 to 5.8, clear of the neighbours that end at
    // 9.8 or begin at 11.
    Aabb tap = SweptBounds({{10.1f, 5.1f, 30}, {10.3f, 5.3f, 30.2f}}, {0, 0, -1}, 1000);
    std::vector<int> found;
    int visited = tree.Query(tap, [&](int id) { found.push_back(id); });
    EXPECT_EQ(found, std::vector<int>{5 * 40 + 10});
    // Looking at each box in turn would take at least 1000 visits, so a limit of 100 fails once
    // whole branches are no longer skipped.
    EXPECT_LT(visited, 100);

    // The ray goes down through the same box as the tap. The callback is empty because the number
    // of visited nodes is all that is checked.
    int rayVisited = tree.QueryRay({10.5f, 5.5f, 30}, {0, 0, -1}, kInf, [](int) {});
    EXPECT_LT(rayVisited, 100);
}

}  // namespace
