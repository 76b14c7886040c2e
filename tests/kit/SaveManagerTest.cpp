/*
 * Checks that SaveManager passes Load and Save on to the registered savables in order, when it
 * loads by itself, and that Delete clears the stored settings. The probes append label and method
 * name to one shared list, so a test compares the exact order of calls across objects. The
 * registry is static and keeps its entries when scenes change, which is why the fixture empties it
 * before and after each test. The tests rely on savables registering before the manager walks the
 * list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/SaveManager.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempContentRoot.h"

namespace SaveTests {

// Shared by both kinds of savable, and cleared in SetUp because it outlives a single test.
std::vector<std::string> calls;

// A savable component that registers itself at creation, as the application manager does.
class SavableProbe : public Behaviour, public Vek::ISavable {
  public:
    std::string label = "p";
    // Lets a scene file set the label; the visited name must match the key used in the scene text.
    void Fields(FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("label", label);
    }
    // Registering here rather than in Start puts the probe in the list before the manager's
    // first-frame load. A probe made with AddComponent still has the label "p" at this point,
    // while one from a scene file already has its own.
    void Awake() override {
        Vek::SaveManager::Add(this);
        calls.push_back(label + ".Awake");
    }
    void Start() override { calls.push_back(label + ".Start"); }
    void SaveState() override { calls.push_back(label + ".SaveState"); }
    void LoadState() override { calls.push_back(label + ".LoadState"); }
};

// A savable that is no engine object.
class PlainSavable : public Vek::ISavable {
  public:
    explicit PlainSavable(std::string n, bool fails = false) : label(std::move(n)), fails_(fails) {}
    void SaveState() override { Note("SaveState"); }
    void LoadState() override { Note("LoadState"); }
    std::string label;

  private:
    // Notes the call before throwing, so the list shows that the failing savable was reached.
    void Note(const std::string& what) {
        calls.push_back(label + "." + what);
        if (fails_) throw std::runtime_error(label + " failed");
    }
    bool fails_;
};

}  // namespace SaveTests

// The scene text below refers to the probe by this registered name.
REGISTER_COMPONENT_NAMED(SaveTests::SavableProbe, "SaveSavableProbe");

namespace SaveTests {
namespace {

using Vek::SaveManager;

class SaveManagerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
        // Entries are raw savables of earlier tests, some of them locals that no longer exist, so
        // none may remain when a manager walks the list.
        SaveManager::savables.clear();
        auto fresh = std::make_unique<MemorySettingsStore>();
        store = fresh.get();
        previous = PlayerPrefs::Install(std::move(fresh));
    }
    void TearDown() override {
        // The test's local savables are already gone by now, so their entries are dropped without
        // being called.
        SaveManager::savables.clear();
        PlayerPrefs::Install(std::move(previous));
        EngineTest::TearDown();
    }
    MemorySettingsStore* store = nullptr;
    std::unique_ptr<SettingsStore> previous;
};

// The savable comes first in the file, so only the execution order puts the manager's Start before its own.
const char kStartScene[] = R"({"objects": [
    {"name": "App", "components": [{"type": "SaveSavableProbe", "label": "app"}]},
    {"name": "Save", "components": [{"type": "Vek.SaveManager", "loadOnAwake": true, "save": false,
                                     "load": false, "delete": false}]}]})";

// Awake registers the probe, the manager's Start loads it, and then the probe's own Start runs.
TEST_F(SaveManagerTest, FirstFrameLoadReachesEverySavableOfTheFirstSceneBeforeTheirOwnFirstFrame) {
    TempContentRoot content;
    content.Scene("Start", kStartScene);
    SceneManager::LoadScene("Start");
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"app.Awake", "app.LoadState", "app.Start"}));
    EXPECT_EQ(log->Count(LogLevel::Info, "[SAVE] Loading."), 1);
    ASSERT_TRUE(SaveManager::Instance);
    EXPECT_TRUE(SaveManager::Instance->loadOnAwake);

    // A second manager from the scene loaded again removes itself and never loads.
    SceneManager::LoadScene("Start");
    Frames(2);
    // Still one line after the second load of the scene: the surviving first manager does not load
    // again either.
    EXPECT_EQ(log->Count(LogLevel::Info, "[SAVE] Loading."), 1);
    EXPECT_EQ(FindObjectsOfType<SaveManager>().size(), 1u);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"app.Awake", "app.LoadState", "app.Start", "app.Awake", "app.Start"}))
        << "the new scene's savable registered but was not loaded";
    // One entry from each load of the scene; the first probe's entry stays although its object
    // went with the old scene.
    EXPECT_EQ(SaveManager::savables.size(), 2u);
}

TEST_F(SaveManagerTest, WithoutLoadOnAwakeNothingIsLoaded) {
    Make("App")->AddComponent<SavableProbe>();
    // loadOnAwake is off unless it is set, so this manager's first frame writes no log line.
    Make("Save")->AddComponent<SaveManager>();
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.Start"}));
    EXPECT_TRUE(log->entries.empty());
}

TEST_F(SaveManagerTest, LoadAndSaveWalkTheRegistryInOrderAndPassOverDestroyedObjects) {
    SaveManager* manager = Make("Save")->AddComponent<SaveManager>();
    manager->Load();
    EXPECT_EQ(log->entries.size(), 1u) << "an empty registry only writes the line";
    EXPECT_TRUE(calls.empty());

    PlainSavable first("first");
    SaveManager::Add(&first);
    SavableProbe* gone = Make("Gone")->AddComponent<SavableProbe>();
    gone->label = "gone";
    // The list is now first, gone, first, so one walk calls the same savable twice.
    SaveManager::Add(&first);  // no duplicate test
    DestroyImmediate(gone->gameObject());
    Frames(1);  // its memory is freed now
    // Drops the Awake entry of the destroyed probe, and the next line drops the message of the
    // Load above, so only the two walks below are compared.
    calls.clear();
    log->entries.clear();

    manager->Save();
    manager->Load();
    // The destroyed probe in the middle is skipped without ending the walk.
    EXPECT_EQ(calls, (std::vector<std::string>{"first.SaveState", "first.SaveState", "first.LoadState",
                                               "first.LoadState"}));
    ASSERT_EQ(log->entries.size(), 2u);
    EXPECT_EQ(log->entries[0].message, "[SAVE] Saving.");
    EXPECT_EQ(log->entries[1].message, "[SAVE] Loading.");
    EXPECT_EQ(SaveManager::savables.size(), 3u) << "entries are never removed";
}

TEST_F(SaveManagerTest, AFailureEndsTheWalkAndReachesTheCaller) {
    PlainSavable first("first"), broken("broken", true), last("last");
    SaveManager::Add(&first);  // before any manager exists
    SaveManager::Add(&broken);
    SaveManager::Add(&last);
    SaveManager* manager = Make("Save")->AddComponent<SaveManager>();
    // The walk goes first, broken, last; the exception leaves Load at the second entry, so last is
    // never called.
    EXPECT_THROW(manager->Load(), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"first.LoadState", "broken.LoadState"}));

    calls.clear();
    SaveManager::savables.clear();
    // Add accepts a null entry, and the walk is what fails on it. It stands first, so the savable
    // behind it is not reached.
    SaveManager::Add(nullptr);
    SaveManager::Add(&last);
    EXPECT_THROW(manager->Save(), NullReferenceError);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SaveManagerTest, DeleteWipesTheWholeStoreQuietly) {
    PlayerPrefs::SetInt("_CurrentLevel", 4);
    // A key that no savable here wrote; it must go as well, since Delete clears the store and does
    // not pick out keys.
    PlayerPrefs::SetString("someone.elses", "x");
    PlainSavable first("first");
    SaveManager::Add(&first);
    SaveManager* manager = Make("Save")->AddComponent<SaveManager>();
    manager->Delete();
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_TRUE(log->entries.empty());
    EXPECT_TRUE(calls.empty()) << "no savable is told";
    // Stored values and registry are separate: the savable stays registered after the wipe.
    EXPECT_EQ(SaveManager::savables.size(), 1u);
}

}  // namespace
}  // namespace SaveTests
