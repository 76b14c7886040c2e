/*
 * Drives an Animator over a small state machine and checks its states, parameters, sampled poses
 * and events. The fixture puts an event counter, a renderer with a shared material and the
 * animator on one object, all fed by MakeController. Tests move time either with whole engine
 * frames or directly with Advance, then read the state name, the transform, the material colour
 * and the step count. The last test builds a faulty controller from JSON and reads the error
 * report instead.
 */
#include <gtest/gtest.h>

#include "platform/content/Content.h"
#include "platform/core/MethodTable.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

// Counts the animation events it receives.
class EventCounter : public Behaviour {
  public:
    int steps = 0;
    void Step() { ++steps; }
};
REGISTER_COMPONENT(EventCounter);
// The Shake clip's event holds only the text "Step", so the method has to be registered under that
// name to be called.
REGISTER_METHOD(EventCounter, Step);

// Switches an object on from inside a frame, as gameplay code does (after that frame's Start calls).
class SwitchOn : public Behaviour {
  public:
    GameObject* target = nullptr;
    void Update() override {
        if (target) target->SetActive(true);
        // Cleared so the object is switched on once and later frames leave it alone.
        target = nullptr;
    }
};
REGISTER_COMPONENT(SwitchOn);

using Type = AnimatorControllerParameterType;
using Mode = AnimatorCondition::Mode;

// An empty condition list is allowed: Shake's way back has none and is decided by its exit time
// alone.
AnimatorStateTransition To(const std::string& state, std::vector<AnimatorCondition> conditions) {
    AnimatorStateTransition t;
    t.destinationState = state;
    t.conditions = std::move(conditions);
    return t;
}

AnimationClip::Track TrackOf(const std::string& property, std::vector<AnimationClip::Key> keys) {
    AnimationClip::Track t;
    t.property = property;
    t.keys = std::move(keys);
    return t;
}

// Idle (looping pulse) -Hit-> Shake (0.5 s, back to Idle at its end); Idle <-Open-> Opened;
// any state -Wrong-> Wrong.
std::unique_ptr<AnimatorController> MakeController() {
    auto c = std::make_unique<AnimatorController>();
    c->parameters = {
        {"Hit", Type::Trigger}, {"Open", Type::Bool}, {"Wrong", Type::Trigger}, {"Level", Type::Int}};

    AnimatorState idle;
    idle.name = "Idle";
    idle.motion.length = 1.0f;
    idle.motion.loop = true;
    idle.motion.tracks = {TrackOf("localScale", {{0, {1, 1, 1}}, {0.5f, {2, 2, 2}}, {1, {1, 1, 1}}})};
    // Opened can be reached two ways, and as separate transitions either is enough: Open being
    // true, or Level above 2.
    idle.transitions = {To("Shake", {{Mode::If, "Hit"}}), To("Opened", {{Mode::If, "Open"}}),
                        To("Opened", {{Mode::Greater, "Level", 2}})};

    AnimatorState shake;
    shake.name = "Shake";
    shake.motion.length = 0.5f;
    shake.motion.tracks = {TrackOf("localPosition", {{0, {0, 0, 0}}, {0.5f, {1, 0, 0}}}),
                           TrackOf("material._Color", {{0, {1, 1, 1, 1}}, {0.5f, {1, 0, 0, 1}}})};
    shake.motion.events = {{0.25f, "Step"}};
    AnimatorStateTransition back = To("Idle", {});
    back.hasExitTime = true;
    // Exit time counts plays of the clip, not seconds: 1.0 is the end of the first play, here 0.5
    // s in.
    back.exitTime = 1.0f;
    shake.transitions = {back};

    AnimatorState opened;
    opened.name = "Opened";
    opened.transitions = {To("Idle", {{Mode::IfNot, "Open"}})};

    AnimatorState wrong;
    wrong.name = "Wrong";
    // Wrong does not loop and has no transition of its own, so it stays put. One second into it is
    // a normalized time of 0.5.
    wrong.motion.length = 2.0f;

    // No start state is named here; the tests find a fresh animator in Idle, the first in this
    // list.
    c->states = {idle, shake, opened, wrong};
    c->anyStateTransitions = {To("Wrong", {{Mode::If, "Wrong"}})};
    return c;
}

class AnimatorTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        controller = MakeController();
        // White differs from what the Shake clip's colour track writes later, so a write to the
        // shared material would show.
        shared.color = Color::white();
        GameObject* g = Make("Band");
        counter = g->AddComponent<EventCounter>();
        g->AddComponent<MeshRenderer>()->sharedMaterial = &shared;
        anim = g->AddComponent<Animator>();
        anim->runtimeAnimatorController = controller.get();
    }
    // The animator and the renderer hold plain pointers to the controller and the material, so
    // both are fixture members, which outlive TearDown.
    std::unique_ptr<AnimatorController> controller;
    Material shared;
    Animator* anim = nullptr;
    EventCounter* counter = nullptr;
};

TEST_F(AnimatorTest, TriggerTransitionFiresOnceAndIsConsumed) {
    EXPECT_EQ(anim->currentStateName(), "Idle");
    anim->SetTrigger("Hit");
    EXPECT_TRUE(anim->IsTriggerSet("Hit"));
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Shake");
    EXPECT_FALSE(anim->IsTriggerSet("Hit"));

    // At the end of the clip the exit-time transition goes back, and the spent trigger fires nothing more.
    Seconds(0.55);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    Frames(5);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    // Shake was played through once, so its event at 0.25 s fired once.
    EXPECT_EQ(counter->steps, 1);
}

TEST_F(AnimatorTest, TriggerWaitsUntilAStateUsesItOrItIsReset) {
    anim->SetBool("Open", true);
    Frames(1);
    ASSERT_EQ(anim->currentStateName(), "Opened");
    anim->SetTrigger("Hit");  // Opened has no use for it
    Frames(3);
    EXPECT_TRUE(anim->IsTriggerSet("Hit"));
    anim->SetBool("Open", false);
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    // One frame takes one transition. The frame before went from Opened to Idle, and the trigger
    // still waiting takes Idle to Shake in this one.
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Shake");

    anim->Play("Idle");
    anim->SetTrigger("Hit");
    anim->ResetTrigger("Hit");
    Frames(2);
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, BoolAndIntConditions) {
    anim->SetBool("Open", true);
    EXPECT_TRUE(anim->GetBool("Open"));
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Opened");
    Frames(10);
    EXPECT_EQ(anim->currentStateName(), "Opened");  // a bool is not consumed, and Opened stays
    anim->SetBool("Open", false);
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Idle");

    anim->SetInteger("Level", 2);
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    // Greater is strict: 2 stayed in Idle, 3 leaves it. Only one frame is run, because Open is
    // false and Opened's own way back to Idle already holds.
    anim->SetInteger("Level", 3);
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Opened");
}

TEST_F(AnimatorTest, AnyStateTransitionRestartsItsState) {
    anim->SetBool("Open", true);
    Frames(1);
    anim->SetTrigger("Wrong");
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Wrong");
    Seconds(1.0);
    // About half of the 2 s clip has gone by; the bound of 0.4 leaves room for the frame steps.
    EXPECT_GT(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f);
    anim->SetTrigger("Wrong");
    // A step of zero still takes transitions but adds no time, so the restarted state is at
    // exactly 0.
    anim->Advance(0.0f);
    EXPECT_EQ(anim->currentStateName(), "Wrong");
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    EXPECT_FALSE(anim->IsTriggerSet("Wrong"));

    // The controller is changed in place and the animator sees it at once. With self transitions
    // off, Wrong plays on (0.5 s of 2 s is 0.25) and the trigger stays set, since nothing used it.
    controller->anyStateTransitions[0].canTransitionToSelf = false;
    anim->SetTrigger("Wrong");
    anim->Advance(0.5f);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
    EXPECT_TRUE(anim->IsTriggerSet("Wrong"));
}

TEST_F(AnimatorTest, ClipsAreSampledLinearlyAtTheStateTime) {
    struct Case {
        float advance;
        float expectedX;
    };
    anim->Play("Shake");
    // Play poses the object at once, with no frame or Advance in between.
    EXPECT_EQ(anim->transform()->localPosition(), Vector3(0, 0, 0));
    // The steps add up to 0.125, 0.25 and 0.45 s. The x track runs from 0 to 1 in 0.5 s, which
    // gives 0.25, 0.5 and 0.9.
    for (Case c : {Case{0.125f, 0.25f}, Case{0.125f, 0.5f}, Case{0.2f, 0.9f}}) {
        anim->Advance(c.advance);
        EXPECT_NEAR(anim->transform()->localPosition().x, c.expectedX, 1e-5f);
    }
    // The material track writes the renderer's own copy, never the shared material.
    auto* renderer = anim->GetComponent<MeshRenderer>();
    // At 0.45 s green is nine tenths of the way from 1 to 0. By now sharedMaterial points to the
    // renderer's copy.
    EXPECT_NEAR(renderer->sharedMaterial->color.g, 0.1f, 1e-5f);
    EXPECT_EQ(shared.color, Color::white());
    // The event time, 0.25 s, is where the second step ends and the third begins; it has to count
    // once, not in both.
    EXPECT_EQ(counter->steps, 1);

    // A looping clip wraps: 1.25 s into Idle is a quarter into its second play.
    anim->Play("Idle");
    anim->Advance(1.25f);
    // A quarter second lies halfway between the key with scale 1 and the key with scale 2.
    EXPECT_NEAR(anim->transform()->localScale().x, 1.5f, 1e-5f);
    // The second argument is a fraction of the clip: 0.5 starts on the middle key.
    anim->Play("Idle", 0.5f);
    EXPECT_NEAR(anim->transform()->localScale().y, 2.0f, 1e-5f);
}

TEST_F(AnimatorTest, AClipPlayedOutEndsOnItsLastKey) {
    // Shake goes back to Idle (which does not move the object) in the frame its clip runs out.
    anim->Play("Shake");
    anim->Advance(0.45f);
    EXPECT_NEAR(anim->transform()->localPosition().x, 0.9f, 1e-5f);
    anim->Advance(0.1f);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    // The step went past the end (0.55 s of 0.5 s). The last key has to be written before the
    // state is left, or x would stay at 0.9, as Idle has no position track.
    EXPECT_EQ(anim->transform()->localPosition(), Vector3(1, 0, 0));
}

TEST_F(AnimatorTest, ParametersAndUnknownNames) {
    auto params = anim->parameters();
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[2].name, "Wrong");
    EXPECT_EQ(params[2].type, Type::Trigger);

    anim->SetTrigger("Missing");
    anim->SetBool("Hit", true);
    anim->Play("Nowhere");
    // One warning for each call above: an unknown parameter, a bool set on a trigger, and an
    // unknown state. None of them changes a value or the state.
    EXPECT_EQ(log->CountLevel(LogLevel::Warning), 3);
    EXPECT_EQ(log->Count(LogLevel::Warning, "Parameter 'Missing' does not exist."), 1);
    EXPECT_FALSE(anim->IsTriggerSet("Hit"));
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, SwitchingTheObjectOffStartsOverFromTheDefaults) {
    anim->SetBool("Open", true);
    Frames(1);
    // Without keepAnimatorStateOnDisable, going off drops the parameter values as well as the
    // state.
    anim->gameObject()->SetActive(false);
    anim->gameObject()->SetActive(true);
    EXPECT_FALSE(anim->GetBool("Open"));
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

// The frame drawn as an object appears already shows its state's pose: the first key, or where the state
// had got to when the object keeps its state while off. Drawing the object's own pose for a frame first
// flashes, say, a fading panel at full strength.
TEST_F(AnimatorTest, AnObjectSwitchedOnInAFrameIsDrawnInItsStatesPose) {
    struct Case {
        bool keepState;
        float expectedScale;
    };
    // Starting over shows Idle's first key, scale 1; keeping the state shows the middle key, scale
    // 2. A scale of 3 would be the object's own pose. Exactly 2 also means the frame that switches
    // the object on adds no time to its state.
    for (Case c : {Case{false, 1.0f}, Case{true, 2.0f}}) {
        SCOPED_TRACE(c.keepState ? "keeping its state" : "starting over");
        GameObject* g = Make("Panel");
        auto* a = g->AddComponent<Animator>();
        a->runtimeAnimatorController = controller.get();
        a->keepAnimatorStateOnDisable = c.keepState;
        Frames(1);
        a->Play("Idle", 0.5f);  // the pulse at its widest: scale 2
        g->SetActive(false);
        g->transform()->SetLocalScale({3, 3, 3});  // a pose no state has
        Make("Switch")->AddComponent<SwitchOn>()->target = g;
        float drawn = 0.0f;
        // The hook reads the scale at the moment the frame is drawn; reading it after Frames would
        // miss a pose corrected too late.
        Engine::SetRenderHook([&] { drawn = g->transform()->localScale().x; });
        Frames(1);
        // The hook refers to locals of this loop pass, so it must be gone before they are.
        Engine::SetRenderHook(nullptr);
        EXPECT_NEAR(drawn, c.expectedScale, 1e-5f);
    }
}

TEST_F(AnimatorTest, ControllerContentNamesBrokenTransitions) {
    Json doc = Json::parse(R"({"type": "AnimatorController",
        "parameters": [{"name": "Go", "type": 9}],
        "states": [{"name": "A", "transitions": [{"destinationState": "B",
            "conditions": [{"mode": 1, "parameter": "Went"}]}]}]})");
    LoadReport report{"anim.json", {}};
    // One broken reference is enough to get no asset, yet reading goes on, so a single load
    // reports both, each with its path in the document.
    EXPECT_EQ(Content::BuildAsset(doc, report), nullptr);
    EXPECT_EQ(report.errors,
              (std::vector<std::string>{
                  "anim.json: /states/0/transitions/0/destinationState: no state \"B\"",
                  "anim.json: /states/0/transitions/0/conditions/0/parameter: no parameter \"Went\""}));
}

}  // namespace
