/*
 * Checks the two singleton bases: the scene-bound one, whose instance goes with its scene, and the
 * persistent one, which moves to the scene that survives loading. They treat a second copy
 * differently. The scene-bound base logs an error, cuts the copy's creation short and removes just
 * the component at the end of the frame; the persistent base silently destroys the copy's whole
 * object at once but lets its Awake go on. The probes call the base Awake first and then count
 * their own steps, which makes that difference visible.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/PersistentSingleton.h"
#include "kit/SceneSingleton.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempContentRoot.h"

namespace SingletonTests {

// A one-per-scene manager whose own creation work counts how often it ran.
class SceneProbe : public Vek::SceneSingleton<SceneProbe> {
  public:
    int ownAwakeSteps = 0;
    // For a duplicate the base call does not return normally, so the counter stays 0. Subclass
    // work that must not run twice belongs after that call.
    void Awake() override {
        SceneSingleton::Awake();
        ++ownAwakeSteps;
    }
};

// An application-wide manager that notes what its own creation work saw after the base step.
class PersistentProbe : public Vek::PersistentSingleton<PersistentProbe> {
  public:
    int ownAwakeSteps = 0;
    bool sawRemoved = false;
    void Awake() override {
        // Returns for a removed duplicate as well, so a subclass has to ask IsRemovedDuplicate
        // before doing work meant for the one instance.
        PersistentSingleton::Awake();
        ++ownAwakeSteps;
        sawRemoved = IsRemovedDuplicate();
    }
};

// Stands for the other components of a manager's object.
class Sidecar : public Behaviour {};

}  // namespace SingletonTests

// The scene texts in the tests create the probes by these two names.
REGISTER_COMPONENT_NAMED(SingletonTests::SceneProbe, "SingletonSceneProbe");
REGISTER_COMPONENT_NAMED(SingletonTests::PersistentProbe, "SingletonPersistentProbe");

namespace SingletonTests {
namespace {

const char kDuplicateError[] = "An instance of this singleton already exists.";
const char kParentWarning[] = "Object was a child of something. Removed parenting hierarchy.";

using SingletonTest = EngineTest;

TEST_F(SingletonTest, SecondSceneManagerIsRemovedAtEndOfFrameAndFailsItsCreation) {
    EXPECT_FALSE(SceneProbe::Instance) << "empty before the first copy";
    SceneProbe* first = Make("First")->AddComponent<SceneProbe>();
    GameObject* secondObject = Make("Second");
    // Added before the probe, so it is already on the object when the duplicate is turned away.
    Ref<Sidecar> sidecar(secondObject->AddComponent<Sidecar>());
    Ref<SceneProbe> second(secondObject->AddComponent<SceneProbe>());

    EXPECT_EQ(SceneProbe::Instance.Raw(), first);
    EXPECT_EQ(log->Count(LogLevel::Error, kDuplicateError), 1);
    // The error above is the only entry; the aborted creation adds no second message.
    EXPECT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(second.Raw()->ownAwakeSteps, 0) << "the subclass's steps after the base call do not run";
    EXPECT_EQ(first->ownAwakeSteps, 1);
    EXPECT_TRUE(second) << "the ordinary destruction waits for the end of the frame";

    // Runs the end of the frame, where the pending destruction is carried out.
    Frames(1);
    EXPECT_FALSE(second);
    Ref<GameObject> secondRef(secondObject);
    EXPECT_TRUE(secondRef) << "only the duplicate component goes";
    EXPECT_TRUE(sidecar);
    // Removing the duplicate must not clear the reference to the first copy.
    EXPECT_EQ(SceneProbe::Instance.Raw(), first);
    EXPECT_TRUE(SceneProbe::Instance);
}

TEST_F(SingletonTest, ManagerOfAReloadedSceneTakesOver) {
    TempContentRoot content;
    content.Scene("Game",
                  R"({"objects": [{"name": "Manager", "components": [{"type": "SingletonSceneProbe"}]}]})");

    SceneManager::LoadScene("Game");
    Frames(1);
    // Keeps its own handle to the first manager, since Instance points to another one after the
    // reload.
    Ref<SceneProbe> first = SceneProbe::Instance;
    ASSERT_TRUE(first);

    SceneManager::LoadScene("Game");
    Frames(1);
    EXPECT_FALSE(first) << "went with its scene";
    ASSERT_TRUE(SceneProbe::Instance);
    EXPECT_NE(SceneProbe::Instance.Raw(), first.Raw());
    EXPECT_EQ(SceneProbe::Instance->ownAwakeSteps, 1);
    // The old manager is gone before the new one wakes, so the reload does not count as a
    // duplicate.
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
}

TEST_F(SingletonTest, SecondPersistentManagerGoesAtOnceWithItsWholeObject) {
    PersistentProbe* first = Make("First")->AddComponent<PersistentProbe>();
    GameObject* duplicateObject = Make("Duplicate");
    // Handles are taken before the probe is added, because the object no longer exists when
    // AddComponent returns.
    Ref<GameObject> duplicateRef(duplicateObject);
    Ref<GameObject> child(GameObject::Create("Child", duplicateObject->transform()));
    PersistentProbe* duplicate = duplicateObject->AddComponent<PersistentProbe>();

    EXPECT_FALSE(duplicateRef) << "destroyed before AddComponent returned";
    // The child goes too: the whole hierarchy under the object is destroyed.
    EXPECT_FALSE(child);
    // The copy's memory lives until the end of the frame, so its own steps ran safely after the base call.
    EXPECT_EQ(duplicate->ownAwakeSteps, 1);
    EXPECT_TRUE(duplicate->sawRemoved);
    // The first copy's own check after the base step was false, so the flag tells the two apart.
    EXPECT_FALSE(first->sawRemoved);
    EXPECT_EQ(PersistentProbe::Instance.Raw(), first);
    EXPECT_TRUE(log->entries.empty()) << "removed without a message";
    Frames(1);
    EXPECT_TRUE(PersistentProbe::Instance);
}

TEST_F(SingletonTest, PersistentManagerSurvivesReloadsAndRemovesTheReloadedCopy) {
    TempContentRoot content;
    content.Scene("Game",
                  R"({"objects": [{"name": "Manager", "components": [{"type": "SingletonPersistentProbe"}],
                                   "children": [{"name": "Part"}]}]})");
    SceneManager::LoadScene("Game");
    Frames(1);
    Ref<PersistentProbe> first = PersistentProbe::Instance;
    ASSERT_TRUE(first);
    // The whole object was moved out of the Game scene, which is what keeps it through the next
    // load.
    EXPECT_EQ(first->gameObject()->scene(), SceneManager::DontDestroyOnLoadScene());

    SceneManager::LoadScene("Game");
    Frames(1);
    EXPECT_TRUE(first);
    // The reloaded scene brings its own manager, and that newcomer is the one to go; the existing
    // instance is never replaced.
    EXPECT_EQ(PersistentProbe::Instance, first);
    EXPECT_EQ(FindObjectsOfType<PersistentProbe>().size(), 1u);
    // An empty root list shows that the copy's object and its Part child were both removed, and
    // that the first manager lives in the other scene.
    EXPECT_TRUE(SceneManager::GetActiveScene()->GetRootGameObjects().empty())
        << "the copy took its object along";
    EXPECT_TRUE(log->entries.empty());
}

TEST_F(SingletonTest, PersistentManagerUnderAParentIsDetachedWithOneWarningAndKept) {
    TempContentRoot content;
    // An empty scene to load later, so that anything still alive afterwards was carried over.
    content.Scene("Game", R"({"objects": []})");
    GameObject* holder = Make("Holder");
    holder->transform()->SetPosition({1, 2, 3});
    GameObject* managerObject = GameObject::Create("Manager", holder->transform());
    // The holder stands unrotated at (1, 2, 3), so this offset of (0, 1, 0) puts the manager at
    // (1, 3, 3) in the world.
    managerObject->transform()->SetLocalPosition({0, 1, 0});
    Ref<PersistentProbe> manager(managerObject->AddComponent<PersistentProbe>());
    Ref<GameObject> holderRef(holder);

    EXPECT_EQ(log->Count(LogLevel::Warning, kParentWarning), 1);
    EXPECT_EQ(log->entries.size(), 1u);
    // Being detached matters because the holder stays in the ordinary scene and is destroyed with
    // it.
    EXPECT_EQ(managerObject->transform()->parent(), nullptr);
    Vector3 kept = managerObject->transform()->position();  // the world position stays
    EXPECT_NEAR(kept.x, 1.0f, 1e-5f);
    EXPECT_NEAR(kept.y, 3.0f, 1e-5f);
    EXPECT_NEAR(kept.z, 3.0f, 1e-5f);
    EXPECT_EQ(managerObject->scene(), SceneManager::DontDestroyOnLoadScene());

    SceneManager::LoadScene("Game");
    Frames(1);
    // The former parent goes with its scene, while the detached manager stays the instance.
    EXPECT_FALSE(holderRef);
    EXPECT_TRUE(manager);
    EXPECT_EQ(PersistentProbe::Instance, manager);
}

}  // namespace
}  // namespace SingletonTests
