/*
 * Checks box sweeps and raycasts against box colliders placed in a live scene. The fixture's
 * helpers build named boxes and reduce a hit list to object names, so one assertion can compare
 * both content and order. The cases cover distance order and range limits, the filters that hide a
 * collider, transforms inherited from a parent, and agreement between the fast query and a plain
 * scan.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "tests/support/EngineFixture.h"

namespace {
class PhysicsTest : public EngineTest {
protected:
    BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size = Vector3::one(), int layer = 0) {
        GameObject* g = Make(name);
        g->layer = layer;
        g->transform()->SetPosition(position);
        auto* c = g->AddComponent<BoxCollider>();
        c->SetSize(size);
        return c;
    }
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.collider->gameObject()->name);
        return out;
    }
};
}  // namespace

TEST_F(PhysicsTest, SweepReportsEveryTouchedColliderNearestFirstIncludingStartOverlaps) {
    Box("far", {0, 0, 10});
    Box("near", {0, 0, 5});
    Box("start", {0, 0, 0});
    Box("aside", {5, 0, 5});
    auto hits = Physics::BoxCastAll({0, 0, 0}, {0.1f, 0.1f, 0.1f}, Vector3::forward(), Quaternion::identity(), 100);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"start", "near", "far"}));
    EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
    // The target's near face lies at 5 - 0.5 = 4.5 and the swept box's leading face starts at 0.1,
    // so they meet after 4.4 units. The query takes half extents, while SetSize takes full edge
    // lengths.
    EXPECT_NEAR(hits[1].distance, 4.4f, 1e-4);
    // With a limit of 6, "far" drops out, because it would be met only at 10 - 0.5 - 0.1 = 9.4.
    EXPECT_EQ(Names(Physics::BoxCastAll({0, 0, 0}, {0.1f, 0.1f, 0.1f}, Vector3::forward(), Quaternion::identity(), 6)),
              (std::vector<std::string>{"start", "near"}));
}

TEST_F(PhysicsTest, EqualDistancesComeBackInCreationOrder) {
    Box("first", {-0.3f, 0, 5});
    Box("second", {0.3f, 0, 5});
    // The sweep is wide enough to meet both boxes at the same distance of 4.4, which forces a tie.
    auto hits = Physics::BoxCastAll({0, 0, 0}, {1, 1, 0.1f}, Vector3::forward());
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"first", "second"}));
}

TEST_F(PhysicsTest, MaskDisabledInactiveAndMovedColliders) {
    Box("layer5", {0, 0, 3}, Vector3::one(), 5);
    BoxCollider* disabled = Box("disabled", {0, 0, 4});
    BoxCollider* inactive = Box("inactive", {0, 0, 5});
    BoxCollider* moved = Box("moved", {20, 0, 6});
    disabled->SetEnabled(false);
    inactive->gameObject()->SetActive(false);
    // It was created at x = 20, outside the sweep, so it is found only if queries follow
    // transforms changed after the collider was added.
    moved->transform()->SetPosition({0, 0, 6});
    auto sweep = [](int mask) {
        return Names(Physics::BoxCastAll({0, 0, 0}, {0.1f, 0.1f, 0.1f}, Vector3::forward(), Quaternion::identity(),
                                         100, mask));
    };
    EXPECT_EQ(sweep(Physics::AllLayers), (std::vector<std::string>{"layer5", "moved"}));
    EXPECT_EQ(sweep(~(1 << 5)), (std::vector<std::string>{"moved"}));
    Destroy(moved->gameObject());
    Frames(1);
    EXPECT_EQ(sweep(Physics::AllLayers), (std::vector<std::string>{"layer5"}));
}

TEST_F(PhysicsTest, ChildCollidersFollowTheirParent) {
    GameObject* board = Make("board");
    GameObject* band = GameObject::Create("band", board->transform());
    band->transform()->SetLocalPosition({2, 0, 0});
    band->AddComponent<BoxCollider>();
    board->transform()->SetEulerAngles({0, 0, 90});  // the band now sits at (0, 2, 0)
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 2, -10}, Vector3::forward()), hit));
    EXPECT_EQ(hit.collider->gameObject(), band);
    // The band's front face is at z = -0.5, which is 9.5 units from the ray's origin at z = -10.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4);
    EXPECT_FALSE(Physics::Raycast(Ray({2, 0, -10}, Vector3::forward()), hit));
}

TEST_F(PhysicsTest, BroadphaseAgreesWithAScanOfEveryCollider) {
    Random::InitState(11);
    for (int i = 0; i < 300; ++i) {
        BoxCollider* c = Box("b" + std::to_string(i), {Random::Range(-20.0f, 20.0f), Random::Range(-20.0f, 20.0f),
                                                        Random::Range(0.0f, 5.0f)},
                             {Random::Range(0.2f, 3.0f), Random::Range(0.2f, 3.0f), 0.3f});
        c->transform()->SetEulerAngles({0, 0, Random::Range(0.0f, 180.0f)});
    }
    for (int q = 0; q < 100; ++q) {
        Vector3 at{Random::Range(-20.0f, 20.0f), Random::Range(-20.0f, 20.0f), -5};
        auto fast = Physics::BoxCastAll(at, {0.2f, 0.2f, 0.2f}, Vector3::forward(), Quaternion::identity(), 20);
        // Agreement with the scan alone would also hold for a broadphase that visits every box;
        // fewer than 300 visits shows that it skipped some.
        EXPECT_LT(Physics::LastQueryVisits(), 300);
        auto scan = Physics::BoxCastAllByScan(at, {0.2f, 0.2f, 0.2f}, Vector3::forward(), Quaternion::identity(), 20,
                                              Physics::AllLayers);
        ASSERT_EQ(Names(fast), Names(scan)) << "query " << q;
    }
}
