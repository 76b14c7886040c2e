/*
 * Checks the components that play tweens from configured entries, the key-driven ways of starting
 * them, and the small components that switch objects on and off. The fixture sets a coarse clock
 * of four frames per second, and the tests step it frame by frame and read positions, colours and
 * log entries at known moments. A played entry first waits out its delay in a task and then
 * launches a tween that runs on independently, so many expectations come down to counting frames
 * from the launch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/DisableEvent.h"
#include "kit/EnableEvent.h"
#include "kit/TweenAnimator.h"
#include "kit/TweenBasic.h"
#include "platform/content/Content.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace Vek::Tween;
using E = Easing::Type;

namespace {

// One fixed step of 0.25 s per frame.
class TweenComponentsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A quarter is exact in binary floating point, as are the sums and halves the moves
        // produce, so positions can be compared with EXPECT_EQ.
        Time::fixedDeltaTime = 0.25f;
        HeadlessBackend::frameSeconds = 0.25f;
    }

    // A frame in which the key goes down, and the next frame in which it comes up again.
    void Press(KeyCode key) {
        Input::QueueKey(key, true);
        Frames(1);
        // Merely queued here; the caller's next frame delivers it.
        Input::QueueKey(key, false);
    }

    // Builds a one-second linear move from x = 0 to x = 4. At four frames per second x grows by 1
    // per frame, so it tells how many frames a tween has run.
    TransformAnimation MoveEntry(Transform* element, float delay) {
        TransformAnimation entry;
        entry.element = element;
        entry.duration = 1.0f;
        entry.animationType = AnimationType::Transform::Move;
        entry.from = {0, 0, 0};
        entry.to = {4, 0, 0};
        entry.easing = E::Linear;
        entry.delay = delay;
        return entry;
    }
};

TEST_F(TweenComponentsTest, AnimatorPlaysEachEntryAfterItsOwnDelay) {
    Transform* early = Make("early")->transform();
    Transform* late = Make("late")->transform();
    auto* sprite = Make("sprite")->AddComponent<SpriteRenderer>();
    auto* animator = Make("animator")->AddComponent<TweenAnimator>();
    animator->hasTransformAnimations = animator->hasSpriteAnimations = true;
    animator->transformAnims = {MoveEntry(early, 0.0f), MoveEntry(late, 0.5f)};
    SpriteAnimation tint;
    tint.element = sprite;
    tint.duration = 1.0f;
    tint.from = Color::black();
    tint.to = Color::white();
    tint.delay = 0.25f;
    animator->spriteAnims = {tint};
    // Away from both ends of the move, so a start value written before the delay is over would
    // show.
    late->SetPosition({9, 9, 9});

    animator->Play();
    EXPECT_EQ(early->position().x, 0.0f) << "no delay: started in the call";
    EXPECT_EQ(late->position(), (Vector3{9, 9, 9}));
    // Half a second in: the early move is at 2 of 4, and the late one has just launched and
    // written its start. The tint launched after one frame and has run for one more, a quarter of
    // the way from black to white.
    Frames(2);
    EXPECT_EQ(early->position().x, 2.0f);
    EXPECT_EQ(late->position(), (Vector3{0, 0, 0})) << "started after half a second";
    EXPECT_EQ(sprite->color, (Color{0.25f, 0.25f, 0.25f, 1.0f}));
    // Frame 6 in total, in which the late move ends (launched in frame 2, four frames long); the
    // tint was through a frame earlier.
    Frames(4);
    EXPECT_EQ(late->position().x, 4.0f);
    EXPECT_EQ(sprite->color, Color::white());
}

TEST_F(TweenComponentsTest, DisabledListsAreSkippedEvenWithEntries) {
    Transform* t = Make("t")->transform();
    t->SetPosition({9, 9, 9});
    auto* animator = Make("animator")->AddComponent<TweenAnimator>();
    // The has flags stay at their default, and Play goes by them and not by whether a list holds
    // entries.
    animator->transformAnims = {MoveEntry(t, 0.0f)};
    animator->Play();
    Frames(5);
    EXPECT_EQ(t->position(), (Vector3{9, 9, 9}));
}

TEST_F(TweenComponentsTest, TwoPressesWithinADelayStartEveryEntryTwice) {
    Transform* t = Make("t")->transform();
    auto* animator = Make("animator")->AddComponent<TweenAnimator>();
    animator->hasTransformAnimations = true;
    animator->transformAnims = {MoveEntry(t, 1.0f)};
    animator->debugKey = KeyCode::Space;
    Press(KeyCode::Space);  // frame 1: its tween starts one second later, in frame 5
    // Lets the queued release through, so that the next key-down is a new press.
    Frames(1);
    Press(KeyCode::Space);  // frame 3: its tween starts in frame 7
    Frames(4);
    // The first tween is half-way in this frame and alone would give x = 2; reading 0 shows that
    // the tween launched later also writes later.
    EXPECT_EQ(t->position().x, 0.0f) << "frame 7: the second tween has just written its start";
    Frames(2);
    EXPECT_EQ(t->position().x, 2.0f)
        << "frame 9: the first has ended, the second is half-way and writes last";
    // Frame 11, four frames after the second launch, ends the second tween as well.
    Frames(2);
    EXPECT_EQ(t->position().x, 4.0f);
}

// The task returned by Play covers the delay and the launch, not the run of the tween. Stopping it
// is therefore a way to cancel a waiting entry, but has no hold on a tween that is under way.
TEST_F(TweenComponentsTest, StoppingThePlayTaskCancelsOnlyDuringTheDelay) {
    Transform* waiting = Make("waiting")->transform();
    waiting->SetPosition({9, 9, 9});
    auto cancelled = MoveEntry(waiting, 0.5f).Play();
    // 0.25 s into a 0.5 s delay, so the launch is still pending.
    Frames(1);
    cancelled->Stop();
    Frames(6);
    EXPECT_EQ(waiting->position(), (Vector3{9, 9, 9}));

    Transform* started = Make("started")->transform();
    auto play = MoveEntry(started, 0.25f).Play();
    Frames(2);
    EXPECT_FALSE(play->Running()) << "ends as soon as the tween has been started";
    play->Stop();
    // The tween launched in frame 1 and needs four frames, so it is done by frame 6 despite the
    // Stop.
    Frames(4);
    EXPECT_EQ(started->position().x, 4.0f);
}

TEST_F(TweenComponentsTest, AnimatorLoadsFromContent) {
    // Enum fields are stored as numbers: animationType 4 loads as Scale and debugKey 1 as Space,
    // so renumbering either would change what existing content means.
    const Json doc = Json::parse(R"({"objects": [
        {"id": 1, "name": "target"},
        {"id": 2, "name": "animator", "components": [{"type": "Vek.Tween.TweenAnimator",
            "hasTransformAnimations": true, "debugKey": 1,
            "transformAnims": [{"element": "#1", "duration": 1.0, "animationType": 4, "from": [1, 1, 1],
                                "to": [3, 3, 3], "easing": 0, "delay": 0.0}]}]}]})");
    LoadReport report;
    auto objects = Content::BuildObjects(doc, report);
    // The message is evaluated on failure alone, so front() is not reached while the error list is
    // empty.
    ASSERT_TRUE(report.ok()) << report.errors.front();
    ASSERT_EQ(objects.size(), 2u);
    auto* animator = objects[1]->GetComponent<TweenAnimator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->debugKey, KeyCode::Space);
    ASSERT_EQ(animator->transformAnims.size(), 1u);
    const TransformAnimation& entry = animator->transformAnims[0];
    // The field holds a Transform, so the reference "#1" resolves to the transform of the object
    // with id 1 and not to the object.
    EXPECT_EQ(entry.element.Raw(), objects[0]->transform());
    EXPECT_EQ(entry.animationType, AnimationType::Transform::Scale);
    EXPECT_EQ(entry.to, (Vector3{3, 3, 3}));
}

TEST_F(TweenComponentsTest, TweenBasicFromCurrentReadsDurationAsSpeed) {
    Transform* target = Make("target")->transform();
    auto* bench = Make("bench")->AddComponent<TweenBasic>();
    bench->objectToAnimate = target;
    bench->fromCurrentTransform = true;
    // From the origin the distance is the square root of 36 + 64, which is 10.
    bench->to = {0, 6, 8};
    bench->duration = 2.0f;
    bench->keyCode = KeyCode::T;
    Press(KeyCode::T);
    // The press frame launches the tween; 4.75 s is 19 more frames, one short of the 20 that make
    // five seconds.
    Seconds(4.75);
    EXPECT_LT(target->position().z, 8.0f);
    EXPECT_TRUE(log->entries.empty());
    Seconds(0.25);
    EXPECT_EQ(target->position(), (Vector3{0, 6, 8})) << "10 units at 2 per second: 5 s";
    // Both messages arrive with the last frame, the end callback before the completed event.
    ASSERT_EQ(log->entries.size(), 2u);
    EXPECT_EQ(log->entries[0].message, "End Callback");
    EXPECT_EQ(log->entries[1].message, "Completed Animation Event");
}

TEST_F(TweenComponentsTest, TweenBasicFromGivenValuesReadsDurationAsSeconds) {
    Transform* target = Make("target")->transform();
    auto* bench = Make("bench")->AddComponent<TweenBasic>();
    bench->objectToAnimate = target;
    bench->animationType = AnimationType::Transform::MoveLocal;
    bench->from = {1, 0, 0};
    bench->to = {3, 0, 0};
    bench->duration = 1.0f;
    bench->keyCode = KeyCode::T;
    Press(KeyCode::T);
    // Without fromCurrentTransform the move starts at the given from value, written in the press
    // frame. Two frames later it is half-way, 1 + 0.5 * 2 = 2, and after four it is at 3.
    EXPECT_EQ(target->localPosition().x, 1.0f);
    Frames(2);
    EXPECT_EQ(target->localPosition().x, 2.0f);
    Frames(2);
    EXPECT_EQ(target->localPosition().x, 3.0f);
    EXPECT_EQ(log->Count(LogLevel::Info, "End Callback"), 1);
    EXPECT_EQ(log->Count(LogLevel::Info, "Completed Animation Event"), 1);
}

TEST_F(TweenComponentsTest, EnableAndDisableEvents) {
    GameObject* hidden = Make("hidden");
    hidden->SetActive(false);
    auto* enable = Make("enable")->AddComponent<Vek::EnableEvent>();
    enable->objectToEnable = hidden;
    enable->EnableObject();
    EXPECT_TRUE(hidden->activeSelf());

    GameObject* a = Make("a");
    GameObject* b = Make("b");
    auto* disable = Make("disable")->AddComponent<Vek::DisableEvent>();
    disable->DisableObject();  // an empty list does nothing
    disable->objectsToDisable = {a, b};
    disable->DisableObject();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // The object enabled earlier is not in the list and must stay as it was.
    EXPECT_TRUE(hidden->activeSelf());
}

}  // namespace
