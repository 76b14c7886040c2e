/*
 * Spawns copies of template objects through Instantiator and checks where they stand, how long
 * they live and what a missing template does. Templates are built in the fixture's scene, game
 * time is then run forward, and Ref handles tell whether a copy is still alive, since they turn
 * false once their object is destroyed. A template may be a GameObject or a component, and the
 * result is of the same kind. Sparkle exists to try the component form.
 */
#include <gtest/gtest.h>

#include "kit/Instantiator.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace InstantiatorTests {
// Marks the effect part of a template.
class Sparkle : public Behaviour {};
}  // namespace InstantiatorTests

REGISTER_COMPONENT_NAMED(InstantiatorTests::Sparkle, "InstantiatorSparkle");

namespace InstantiatorTests {
namespace {

using Vek::Instantiator;

const char kMissing[] = "[INSTANTIATOR] Missing prefab reference!";

using InstantiatorTest = EngineTest;

size_t RootCount() {
    return SceneManager::GetActiveScene()->GetRootGameObjects().size();
}

// Holder and template are both rotated, so a copy that inherited either rotation or stayed under
// the holder would fail the checks.
TEST_F(InstantiatorTest, CopyStandsAtThePositionUnturnedAtTheTopAndGoesAfterItsLifetime) {
    GameObject* holder = Make("Holder");
    holder->transform()->SetEulerAngles({0, 90, 0});
    GameObject* effect = GameObject::Create("Effect", holder->transform());
    effect->transform()->SetLocalEulerAngles({30, 0, 0});
    GameObject::Create("Spark", effect->transform());

    Ref<GameObject> copy(Instantiator::Create(effect, {1, 2, 3}, true, 2.0f));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "Effect(Clone)");
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->transform()->rotation(), Quaternion::identity());
    // The Spark child is copied along with its parent.
    EXPECT_EQ(copy->transform()->childCount(), 1);

    Ref<GameObject> kept(Instantiator::Create(effect, {0, 0, 0}, false, 0.5f));
    // The two waits straddle the lifetime of 2 s: 1.9 s is just short of it, 2.1 s just past.
    Seconds(1.9);
    EXPECT_TRUE(copy);
    Seconds(0.2);
    EXPECT_FALSE(copy) << "destroyed 2 s of game time after it was made";
    EXPECT_TRUE(kept) << "destroy false keeps the copy";
    EXPECT_TRUE(log->entries.empty());
}

TEST_F(InstantiatorTest, ComponentTemplateGivesTheCopysComponentAndItsObjectGoesWithIt) {
    Sparkle* sparkle = Make("Burst")->AddComponent<Sparkle>();
    Sparkle* copy = Instantiator::Create(sparkle, {0, 1, 0}, true, 0.5f);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, sparkle);
    Ref<GameObject> copyObject(copy->gameObject());
    EXPECT_EQ(copyObject->name, "Burst(Clone)");
    Seconds(0.6);
    EXPECT_FALSE(copyObject) << "no empty object is left behind";
    // The one root left is the Burst template itself.
    EXPECT_EQ(RootCount(), 1u);
}

TEST_F(InstantiatorTest, MissingTemplateWarnsAndSpawnsNothing) {
    GameObject* gone = Make("Gone");
    Ref<GameObject> destroyed(gone);
    // A Ref is needed here because a raw pointer could not tell that its component has been
    // destroyed.
    Ref<Sparkle> destroyedComponent(Make("Gone too")->AddComponent<Sparkle>());
    DestroyImmediate(gone);
    DestroyImmediate(destroyedComponent.Raw()->gameObject());
    // Counted after both templates are gone, so the later comparison sees only what the four
    // Create calls add.
    size_t before = RootCount();

    EXPECT_EQ(Instantiator::Create(Ref<GameObject>(), {0, 0, 0}, true, 2.0f), nullptr);
    EXPECT_EQ(Instantiator::Create(destroyed, {0, 0, 0}, true, 2.0f), nullptr);
    EXPECT_EQ(Instantiator::Create(static_cast<Sparkle*>(nullptr), {0, 0, 0}, false, 0.0f), nullptr);
    EXPECT_EQ(Instantiator::Create(destroyedComponent, {0, 0, 0}, false, 0.0f), nullptr);
    EXPECT_EQ(log->Count(LogLevel::Warning, kMissing), 4);
    // One warning per call and no other entry of any level.
    EXPECT_EQ(log->entries.size(), 4u);
    EXPECT_EQ(RootCount(), before);
}

}  // namespace
}  // namespace InstantiatorTests
