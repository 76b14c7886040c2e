/*
 * Drives the engine core frame by frame through a headless backend: object lifetime, callback
 * order, coroutines, delays, cloning, component lookup and content loading. The recording
 * components append to one shared list, calls, and tests step time with Frames or Seconds and then
 * compare that list with the exact sequence they expect. CoreTest empties the list before a test
 * body runs, and ContentTest adds a scratch content root on top. Destroy and LoadScene only take
 * effect at the end of a frame, so several tests look at the state on both sides of a frame step.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/content/Content.h"
#include "platform/content/Resources.h"
#include "platform/core/Asset.h"
#include "platform/core/Async.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempContentRoot.h"

namespace {
// Shared by the whole file, so it outlives a single test; tests also clear it midway to leave
// setup callbacks out of the next comparison.
std::vector<std::string> calls;

// Records every callback it receives.
class Recorder : public Behaviour {
public:
    // Prefix of the recorded entries, as in "a.Awake". It must be set before the object wakes, or
    // Awake and OnEnable are recorded under the default "r".
    std::string tagName = "r";
    Ref<GameObject> other;
    Ref<Recorder> peer;
    // Content files reach these members by the names given here, and a key that is not visited is
    // refused as an unknown field. The base call keeps Behaviour's own fields in the visit.
    void Fields(FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("tagName", tagName);
        v("other", other);
        v("peer", peer);
    }
    void Awake() override { calls.push_back(tagName + ".Awake"); }
    void OnEnable() override { calls.push_back(tagName + ".OnEnable"); }
    void Start() override { calls.push_back(tagName + ".Start"); }
    void FixedUpdate() override { calls.push_back(tagName + ".FixedUpdate"); }
    void Update() override { calls.push_back(tagName + ".Update"); }
    void LateUpdate() override { calls.push_back(tagName + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tagName + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tagName + ".OnDestroy"); }
};
REGISTER_COMPONENT(Recorder);

class EarlyRecorder : public Recorder {
public:
    // Lower runs first. The order test adds this component after a plain Recorder and still
    // expects it to be called before it.
    int ExecutionOrder() const override { return -500; }
};
REGISTER_COMPONENT(EarlyRecorder);

class Thrower : public Behaviour {
public:
    // Throws on each call, so the number of logged errors also tells how often Update was called.
    void Update() override { throw std::runtime_error("boom"); }
};
REGISTER_COMPONENT(Thrower);

class Counter : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
REGISTER_COMPONENT(Counter);

class SampleAsset : public Asset {
public:
    int value = 0;
    void Fields(FieldVisitor& v) override { v("value", value); }
};
REGISTER_ASSET(SampleAsset);

class CoreTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Without this, entries recorded by an earlier test in the same process would show up in
        // the next comparison.
        calls.clear();
    }
};

Recorder* AddRecorder(GameObject* g, const std::string& tag) {
    // Awake runs inside AddComponent, before the tag could be set, so the tag comes from a subclass-free
    // path: add to an inactive object, tag it, then activate.
    bool wasActive = g->activeSelf();
    g->SetActive(false);
    auto* r = g->AddComponent<Recorder>();
    r->tagName = tag;
    // For an object that was active, Awake and OnEnable run here and already see the tag. An
    // object that was inactive stays so, and its recorder does not wake yet.
    g->SetActive(wasActive);
    return r;
}
}  // namespace

TEST_F(CoreTest, RefReadsAbsentAfterDestroyAndThrowsOnUse) {
    GameObject* g = Make("a");
    Ref<GameObject> ref(g);
    // A reference to a component must also turn absent when the object that holds it is destroyed.
    Ref<Transform> t(g->transform());
    Destroy(g);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(t);
    EXPECT_TRUE(ref == nullptr);
    // The two errors tell the cases apart: this reference once had an object that is now
    // destroyed, while the empty one below never had one.
    EXPECT_THROW(ref->name, MissingReferenceError);
    Ref<GameObject> empty;
    EXPECT_THROW(empty.Get(), NullReferenceError);

    GameObject* now = Make("b");
    Ref<GameObject> nowRef(now);
    // Unlike Destroy, this takes effect before the call returns, so no frame is stepped before the
    // check.
    DestroyImmediate(now);
    EXPECT_FALSE(nowRef);
}

TEST_F(CoreTest, DelayedDestroyCountsScaledTime) {
    Ref<GameObject> g(Make("a"));
    Time::timeScale = 0.5f;
    Destroy(g.Get(), 1.0f);
    // Seconds counts scaled time here: 0.9 is short of the 1.0 delay, and 0.2 more makes 1.1. At
    // scale 0.5 that takes about 2.2 unscaled seconds, which the last check confirms with its
    // bound of 2.0.
    Seconds(0.9);
    EXPECT_TRUE(g);
    Seconds(0.2);
    EXPECT_FALSE(g);
    EXPECT_GT(Time::unscaledTime, 2.0);
}

TEST_F(CoreTest, FrameOrderAndLifecycle) {
    GameObject* g = Make("a");
    AddRecorder(g, "a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    calls.clear();
    HeadlessBackend::frameSeconds = 0.02f;  // exactly one fixed step per frame
    Frames(1);
    // Start waits for the first frame and comes before the first FixedUpdate, not just before
    // Update.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    calls.clear();
    // Switching off and on calls OnDisable and OnEnable at once, with no second Awake and, in the
    // next frame, no second Start.
    g->SetActive(false);
    g->SetActive(true);
    // The destroy is queued before the frame, yet the object still gets all of that frame's
    // updates. OnDisable and OnDestroy follow after LateUpdate.
    Destroy(g);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.FixedUpdate", "a.Update",
                                               "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(CoreTest, ExecutionOrderRunsLowerFirstWithinEveryPhase) {
    GameObject* g = Make("a");
    // Both components are added while the object is inactive, so they wake together on activation
    // and their order can be compared. It also lets the tags be set in time.
    g->SetActive(false);
    g->AddComponent<Recorder>()->tagName = "normal";
    g->AddComponent<EarlyRecorder>()->tagName = "early";
    g->SetActive(true);
    // Order applies component by component on waking: early gets both Awake and OnEnable before
    // normal gets its Awake.
    EXPECT_EQ(calls, (std::vector<std::string>{"early.Awake", "early.OnEnable", "normal.Awake", "normal.OnEnable"}));
    calls.clear();
    Frames(1);
    // Stops the test before the two index reads below if fewer calls were recorded.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "early.Start");
    EXPECT_EQ(calls[1], "normal.Start");
}

TEST_F(CoreTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
    Make("t")->AddComponent<Thrower>();
    auto* c = Make("c")->AddComponent<Counter>();
    Frames(3);
    // One count per frame shows that the throw in another component's Update did not cut the frame
    // short. The three error lines show that Thrower is not switched off after its first failure.
    EXPECT_EQ(c->updates, 3);
    // The line names the component and its object, so a broken scene file can be traced.
    EXPECT_EQ(log->Count(LogLevel::Error, "boom (in Thrower on \"t\")"), 3);
}

TEST_F(CoreTest, DisabledBehaviourGetsNoUpdate) {
    auto* c = Make("c")->AddComponent<Counter>();
    Frames(1);
    c->SetEnabled(false);
    Frames(2);
    // The single update is from the frame before disabling; the two frames after it add nothing.
    EXPECT_EQ(c->updates, 1);
}

namespace {
// One step per kind of wait, with the frame number noted on resuming. The coroutine keeps only a
// reference to out, so the vector must live as long as the routine may still run.
Routine Steps(std::vector<std::string>& out) {
    out.push_back("first");
    co_await NextFrame{};
    out.push_back("next-frame@" + std::to_string(Time::frameCount));
    co_await WaitForSeconds{0.5f};
    out.push_back("seconds@" + std::to_string(Time::frameCount));
    co_await WaitForFixedUpdate{};
    out.push_back("fixed");
}

// Takes exactly as many frames as asked, which makes the parent's resume frame predictable.
Routine Child(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
}

Routine Parent(std::vector<std::string>& out) {
    // Waiting on another routine suspends this one until the child has finished, and it resumes in
    // the same frame the child ends.
    co_await Child(3);
    out.push_back("child done@" + std::to_string(Time::frameCount));
}
}  // namespace

TEST_F(CoreTest, RoutineWaits) {
    // With 0.1 s frames the 0.5 s wait that begins in frame 1 ends five frames later, in frame 6.
    // The fixed-update wait then ends in frame 7.
    HeadlessBackend::frameSeconds = 0.1f;
    auto* c = Make("c")->AddComponent<Counter>();
    std::vector<std::string> out;
    // The routine runs up to its first co_await inside this call, so "first" is there before a
    // frame has passed.
    Coroutine h = c->StartCoroutine(Steps(out));
    EXPECT_EQ(out, (std::vector<std::string>{"first"}));
    Frames(1);
    EXPECT_EQ(out.back(), "next-frame@1");
    Frames(4);
    // Frame 5 is reached with only 0.4 s waited, so there is still no third entry.
    EXPECT_EQ(out.size(), 2u);
    Frames(1);
    EXPECT_EQ(out.back(), "seconds@6");
    EXPECT_FALSE(h.IsDone());
    Frames(1);
    EXPECT_EQ(out.back(), "fixed");
    EXPECT_TRUE(h.IsDone());

    out.clear();
    c->StartCoroutine(Parent(out));
    Frames(3);
    ASSERT_EQ(out.size(), 1u);
    // Seven frames have passed when the parent starts, and the child's three waits end in frame
    // 10.
    EXPECT_EQ(out[0], "child done@10");
}

TEST_F(CoreTest, RoutineDiesWithItsComponent) {
    auto* c = Make("c")->AddComponent<Counter>();
    std::vector<std::string> out;
    Coroutine h = c->StartCoroutine(Steps(out));
    // The destroy waits for the end of frame 1, so the routine still gets its step in that frame.
    // It is then dropped while waiting for the half second.
    Destroy(c->gameObject());
    Frames(5);
    // The handle can still be asked after its component is gone, and a routine that was cut off
    // counts as done.
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(out, (std::vector<std::string>{"first", "next-frame@1"})) << "nothing runs after the frame it died in";
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

namespace {
// Notes the scaled time at which the delay ended. The list is held by reference across the wait,
// so it must outlive a delay that is expected to finish.
Async AwaitDelay(double seconds, std::vector<double>& at) {
    co_await Delay::Seconds(seconds);
    at.push_back(Time::time);
}
}  // namespace

TEST_F(CoreTest, DelaysRunInScaledTimeAndZeroIsImmediate) {
    std::vector<double> at;
    AwaitDelay(0, at);
    EXPECT_EQ(at.size(), 1u) << "a zero delay is complete when made";
    at.clear();
    HeadlessBackend::frameSeconds = 0.1f;
    Time::timeScale = 0.5f;
    AwaitDelay(1.5, at);
    // A frame advances scaled time by 0.1 * 0.5 = 0.05 s, so 1.5 s needs 30 frames. 29 frames
    // reach 1.45 s; the two after that leave one frame of room for rounding, as does the 0.051
    // tolerance.
    Frames(29);
    EXPECT_TRUE(at.empty());
    Frames(2);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0], 1.5, 0.051);
    Time::timeScale = 0.0f;
    at.clear();
    AwaitDelay(0.1, at);
    // Fifty frames are 5 unscaled seconds, far beyond the 0.1 s delay, so only the stopped scaled
    // clock can hold it back.
    Frames(50);
    EXPECT_TRUE(at.empty()) << "time scale 0 stops the pause";
}

TEST_F(CoreTest, NegativeDelayFailsToTheAwaitingCaller) {
    bool caught = false;
    // The flag is a parameter, not a capture: captures live in the temporary lambda, which is gone
    // after this statement, while a coroutine keeps its parameters in its own frame.
    [](bool& c) -> Async {
        try {
            // The error surfaces at the co_await inside the coroutine, where an ordinary catch
            // gets it, and no frame has to pass first.
            co_await Delay::Seconds(-1);
        } catch (const ArgumentOutOfRangeError&) {
            c = true;
        }
    }(caught);
    EXPECT_TRUE(caught);
}

TEST_F(CoreTest, InstantiateRemapsInsideReferencesAndKeepsOutsideOnes) {
    GameObject* outside = Make("outside");
    GameObject* root = Make("root");
    GameObject* child = GameObject::Create("child", root->transform());
    // Keeps the tree asleep until tags and references are set, so the recorded names are right.
    root->SetActive(false);
    auto* rootRec = root->AddComponent<Recorder>();
    auto* childRec = child->AddComponent<Recorder>();
    rootRec->tagName = "root";
    childRec->tagName = "child";
    // These two references point inside the tree being cloned and must lead to the copied child.
    // The child's reference to outside points out of it and must stay unchanged.
    rootRec->other = child;
    rootRec->peer = childRec;
    childRec->other = outside;
    root->SetActive(true);
    // Drops the originals' own wake-up calls, so the final comparison sees just those of the copy.
    calls.clear();

    GameObject* copy = Instantiate(root, Vector3(1, 2, 3), Quaternion::identity());
    EXPECT_EQ(copy->name, "root(Clone)");
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
    auto* copyRec = copy->GetComponent<Recorder>();
    GameObject* copyChild = copy->transform()->GetChild(0)->gameObject();
    // Compares object identity: a plain field copy would still point at the original child and
    // fail here.
    EXPECT_EQ(copyRec->other.Raw(), copyChild);
    EXPECT_EQ(copyRec->peer.Raw(), copyChild->GetComponent<Recorder>());
    EXPECT_EQ(copyChild->GetComponent<Recorder>()->other.Raw(), outside);
    EXPECT_EQ(calls, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}))
        << "the copy wakes inside Instantiate, in hierarchy order";
}

TEST_F(CoreTest, TransformHierarchyWorldAndLocal) {
    GameObject* parent = Make("p");
    GameObject* child = GameObject::Create("c", parent->transform());
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 0, 90});
    // The parent's 90 degree turn about z takes local (1, 0, 0) to (0, 1, 0), and its position
    // moves that to world (10, 1, 0).
    child->transform()->SetLocalPosition({1, 0, 0});
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
    EXPECT_NEAR(child->transform()->eulerAngles().z, 90, 1e-3);
    EXPECT_NEAR(child->transform()->localEulerAngles().z, 0, 1e-3);
    child->transform()->SetParent(nullptr);
    // Without a parent, local and world are the same, so y is 1. Had the old local position been
    // kept, it would be 0.
    EXPECT_NEAR(child->transform()->localPosition().y, 1, 1e-4) << "world pose kept when detaching";
}

TEST_F(CoreTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    GameObject* g = Make("a");
    g->AddComponent<Counter>();
    g->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Counter>(), nullptr);
    EXPECT_NE(FindObjectOfType<Counter>(true), nullptr);
}

// A second base puts the interface part away from the start of the component.
class Tappable {
  public:
    virtual ~Tappable() = default;
    int taps = 0;
};
// Used without registration: AddComponent is given the class itself, while content files look
// classes up by name.
class TappableCounter : public Counter, public Tappable {};

// Lookups by class read a table after the first cast: they must give dynamic_cast's answer for every
// class, base, side base and stranger, the same on every later call, skipping destroyed components.
TEST_F(CoreTest, ComponentLookupsAnswerAsTheCastDoes) {
    GameObject* g = Make("a");
    g->AddComponent<Recorder>();
    auto* first = g->AddComponent<TappableCounter>();
    auto* second = g->AddComponent<TappableCounter>();
    GameObject* child = Make("child");
    child->transform()->SetParent(g->transform());
    auto* inChild = child->AddComponent<TappableCounter>();
    // The second round repeats the lookups once the table is filled, so an answer that changes
    // after the first cast is caught.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(g->GetComponent<Tappable>(), static_cast<Tappable*>(first));
        // The raw addresses must differ because Tappable is the second base. This proves the
        // lookup adjusted the pointer instead of reinterpreting the component's address.
        EXPECT_NE(static_cast<void*>(g->GetComponent<Tappable>()), static_cast<void*>(first));
        EXPECT_EQ(g->GetComponent<Counter>(), first);
        // The transform is at index 0, so index 1 is the Recorder, the first component that is a
        // Behaviour.
        EXPECT_EQ(g->GetComponent<Behaviour>(), dynamic_cast<Behaviour*>(g->components()[1].get()));
        EXPECT_EQ(g->GetComponent<Component>(), g->transform());
        EXPECT_EQ(g->GetComponent<Thrower>(), nullptr);
        EXPECT_EQ(child->GetComponent<Recorder>(), nullptr);
        // The child has no Recorder of its own, as the line above checks, so the search must climb
        // to the parent.
        EXPECT_EQ(child->GetComponentInParent<Recorder>(), g->GetComponent<Recorder>());
        EXPECT_EQ(g->GetComponents<Tappable>(),
                  (std::vector<Tappable*>{static_cast<Tappable*>(first), static_cast<Tappable*>(second)}));
        // The object's own matches come first, in the order they were added, then those of its
        // child.
        EXPECT_EQ(g->GetComponentsInChildren<Counter>(), (std::vector<Counter*>{first, second, inChild}));
    }
    DestroyImmediate(first);
    // With the first match destroyed, the next one takes its place, so a lookup must not keep
    // returning a remembered component.
    EXPECT_EQ(g->GetComponent<Tappable>(), static_cast<Tappable*>(second));
    EXPECT_EQ(g->GetComponents<Counter>(), std::vector<Counter*>{second});
}

// Content files, written to a scratch folder that stands in for the content root.
class ContentTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        content = std::make_unique<TempContentRoot>();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the scratch root goes before the engine fixture is taken down.
        content.reset();
        CoreTest::TearDown();
    }
    void Write(const std::string& rel, const std::string& text) { content->Write(rel, text); }
    std::unique_ptr<TempContentRoot> content;
};

TEST_F(ContentTest, SceneLoadsByNameAndIndexAtEndOfFrame) {
    // "#2" names the object with id 2, and "#2/Recorder" the component on it. Both point ahead to
    // an object listed later, so they can only be settled once that object exists.
    Write("scenes/Start.json", R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Recorder", "tagName": "a", "other": "#2", "peer": "#2/Recorder"}]},
                                              {"id": 2, "name": "B", "components": [{"type": "Recorder", "tagName": "b"}]}]})");
    Write("scenes/Game.json", R"({"objects": [{"name": "G"}]})");
    Ref<GameObject> old(Make("old"));
    SceneManager::LoadScene("Start");
    // The load is only queued here; the old scene's object stays until the frame ends.
    EXPECT_TRUE(old);
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Start");
    GameObject* a = GameObject::Find("A");
    ASSERT_NE(a, nullptr);
    auto* rec = a->GetComponent<Recorder>();
    EXPECT_EQ(rec->other.Raw(), GameObject::Find("B"));
    EXPECT_EQ(rec->peer.Raw(), GameObject::Find("B")->GetComponent<Recorder>());
    // Awake and OnEnable have run but Start has not: the scene came in at the end of the frame,
    // and Start waits for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Game");
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(ContentTest, KeptObjectsSurviveALoad) {
    Write("scenes/Game.json", R"({"objects": []})");
    GameObject* keep = Make("keep");
    // Without this mark the object would go with the old scene, as "old" does in the test above.
    DontDestroyOnLoad(keep);
    Ref<GameObject> ref(keep);
    SceneManager::LoadScene("Game");
    Frames(1);
    EXPECT_TRUE(ref);
    EXPECT_EQ(GameObject::Find("keep"), keep);
}

TEST_F(ContentTest, BrokenFilesAreLoadErrorsNamingFileAndPath) {
    struct Case {
        const char* text;
        // The text that must follow "Start.json: " in the log: a path to the faulty value, then
        // the reason. Indexes count from zero, so "/objects/1/components/0/peer" is the first
        // component of the second object.
        const char* expected;
    } cases[] = {
        {"{not json", "/: not valid JSON"},
        {R"({"objects": [{"components": [{"type": "Nope"}]}]})", "/objects/0/components/0/type: unknown component type \"Nope\""},
        {R"({"objects": [{"components": [{"type": "Recorder", "colour": 1}]}]})", "/objects/0/components/0/colour: unknown field"},
        {R"({"objects": [{"components": [{"type": "Recorder", "tagName": 3}]}]})", "/objects/0/components/0/tagName: expected a string"},
        {R"({"objects": [{"components": [{"type": "Recorder", "other": "#9"}]}]})", "/objects/0/components/0/other: reference \"#9\" names no object"},
        {R"({"objects": [{"id": 1}, {"components": [{"type": "Recorder", "peer": "#1"}]}]})", "/objects/1/components/0/peer: reference \"#1\" is a GameObject"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the count of 1 below cannot be met by a message from the case
        // before.
        log->entries.clear();
        Write("scenes/Start.json", c.text);
        SceneManager::LoadScene("Start");
        Frames(1);
        EXPECT_NE(SceneManager::GetActiveScene()->name, "Start") << c.text;
        EXPECT_EQ(log->CountContaining(LogLevel::Error, std::string("Start.json: ") + c.expected), 1) << c.text;
        EXPECT_TRUE(calls.empty()) << "nothing of a broken file is built";
    }
    // Clears the last case's error, so the one counted below comes from the missing scene alone.
    log->entries.clear();
    SceneManager::LoadScene("Missing");
    Frames(1);
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 1);
}

TEST_F(ContentTest, ResourcesLoadTemplatesAndAssetsOnce) {
    Write("Resources/data/seven.json", R"({"type": "SampleAsset", "value": 7})");
    Write("Resources/Thing.json", R"({"objects": [{"name": "Thing", "components": [{"type": "Recorder", "tagName": "t"}]}]})");
    // The path is relative to Resources and has no extension.
    auto* asset = Resources::Load<SampleAsset>("data/seven");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->value, 7);
    // The file gives no name, so the asset is named after the last part of its path.
    EXPECT_EQ(asset->name, "seven");
    // The same pointer comes back on a second load, so callers share one asset.
    EXPECT_EQ(Resources::Load<SampleAsset>("data/seven"), asset);
    auto* thing = Resources::Load<GameObject>("Thing");
    ASSERT_NE(thing, nullptr);
    EXPECT_TRUE(calls.empty()) << "templates are never woken";
    // Only the copy wakes; the template it was made from stays silent.
    Instantiate(thing);
    EXPECT_EQ(calls, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    // A path that climbs out of Resources gets null, the same answer as a file that does not
    // exist.
    EXPECT_EQ(Resources::LoadObject("../outside"), nullptr);
    EXPECT_EQ(Resources::LoadObject("missing"), nullptr);
}

namespace {
// A component with a stored field that shares its name with the content format's class key.
class Kinded : public Behaviour {
public:
    int type = 0;
    void Fields(FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("type", type);
    }
};
REGISTER_COMPONENT(Kinded);
}  // namespace

TEST_F(ContentTest, FieldNamedTypeSurvivesLoadAndCopy) {
    // Two top-level objects make this template invalid. It also logs the one error that the count
    // at the end of the test allows.
    Write("Resources/K.json", R"({"objects": [{"name": "a", "components": [{"type": "Kinded"}]},
                                              {"name": "b", "components": [{"$type": "Kinded", "type": 3}]}]})");
    EXPECT_EQ(Resources::LoadObject("K"), nullptr) << "a template holds one top-level object";
    // With "$type" naming the class, the plain "type" key is free to fill the field, here with 3.
    Write("Resources/K2.json", R"({"objects": [{"name": "b", "components": [{"$type": "Kinded", "type": 3}]}]})");
    auto* tmpl = Resources::Load<GameObject>("K2");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->GetComponent<Kinded>()->type, 3);
    GameObject* copy = Instantiate(tmpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Kinded>()->type, 3);
    GameObject* plain = Make("plain");
    plain->AddComponent<Kinded>()->type = 2;
    // This object never came from a file, so the copy alone must carry the field: 2 must not be
    // lost or taken for a class name.
    EXPECT_EQ(Instantiate(plain)->GetComponent<Kinded>()->type, 2);
    Write("Resources/K3.json", R"({"objects": [{"name": "a", "components": [{"type": "Kinded"}]}]})");
    ASSERT_NE(Resources::Load<GameObject>("K3"), nullptr) << "without \"$type\", \"type\" names the class";
    // The single error belongs to K.json, so the later loads and copies logged none.
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 1);
}

namespace {
// Destroys the next link when it is destroyed itself.
class ChainLink : public Behaviour {
  public:
    Ref<GameObject> next;
    void OnDestroy() override {
        calls.push_back(gameObject()->name + ".OnDestroy");
        // The next link is only queued here, while destruction is already under way. The check is
        // needed for the last link, whose reference was never set and would throw on Get.
        if (next) Destroy(next.Get());
    }
};
REGISTER_COMPONENT(ChainLink);
}  // namespace

TEST_F(CoreTest, DestructionQueuedByOnDestroyRunsToTheEndInTheSameFrame) {
    std::vector<Ref<GameObject>> chain;
    for (int i = 0; i < 6; ++i) {
        GameObject* link = Make("link" + std::to_string(i));
        link->AddComponent<ChainLink>();
        // Links each object to the one made after it; the last keeps an empty reference, which
        // ends the chain.
        if (!chain.empty()) chain.back()->GetComponent<ChainLink>()->next = link;
        chain.push_back(link);
    }
    // Only link0 is destroyed by the test; the other five must follow from the callbacks.
    Destroy(chain.front().Get());
    // One frame has to work off the queue until it is empty. If it handled only what was queued at
    // the start, link1 and those after it would survive.
    Frames(1);
    for (const auto& link : chain) EXPECT_FALSE(link);
    EXPECT_EQ(calls, (std::vector<std::string>{"link0.OnDestroy", "link1.OnDestroy", "link2.OnDestroy",
                                               "link3.OnDestroy", "link4.OnDestroy", "link5.OnDestroy"}));
}
