/*
 * Plays tweens from Animate and AnimateUI in a headless engine and checks the values they write,
 * frame by frame. Unless a test changes the step, one frame is one fixed step of 0.25 s, so a
 * tween of 1 s takes four frames and its values can be worked out by hand. A test starts a tween,
 * lets frames pass and reads the object back, while the returned task tells whether it still runs
 * and carries the OnComplete and Finished events. Running out, Stop, a destroyed target and a
 * scene load each end a tween with different notifications, so each has its own expectations.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kit/Animate.h"
#include "kit/AnimateUI.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Content.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempContentRoot.h"

using namespace Vek::Tween;
using Vek::Tween::UI::AnimateUI;
using Vek::Tween::UI::AnimationUIType;
using E = Easing::Type;

namespace {

// One fixed step of 0.25 s per frame, so frame counts are fixed-step counts.
class AnimateTest : public EngineTest {
  protected:
    // The steps are set after the base set-up, so nothing done there can override them. Both must
    // be equal for one frame to run one fixed step, and 0.25 is exact in binary, so adding up
    // steps brings no rounding error and many tests can compare with EXPECT_EQ.
    void SetUp() override {
        EngineTest::SetUp();
        Time::fixedDeltaTime = 0.25f;
        HeadlessBackend::frameSeconds = 0.25f;
    }

    // Frames until the task has ended, at most limit.
    int FramesUntilDone(const std::shared_ptr<Task>& task, int limit = 400) {
        // A task that has already ended gives 0. One that never ends gives the limit, so the test
        // fails on the count instead of hanging.
        int n = 0;
        while (task->Running() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }

    Transform* MakeAt(const std::string& name, Vector3 position) {
        Transform* tr = Make(name)->transform();
        tr->SetPosition(position);
        return tr;
    }

    template <class T>
    T* MakeWith(const std::string& name) {
        return Make(name)->AddComponent<T>();
    }
};

// Compares by the angle between the two, which leaves room for float error in the composed
// rotations that a comparison of components would not.
bool SameRotation(Quaternion a, Quaternion b) {
    return Quaternion::Angle(a, b) < 0.01f;
}

// QuadraticIn squares the elapsed share: after one step 0.25 * 0.25 * 4 = 0.25, after two 1, after
// three 2.25. The last step must give exactly 4, hence the exact comparison.
TEST_F(AnimateTest, SamplesOnFixedStepsAndEndsOnTheExactValue) {
    Transform* tr = MakeAt("t", {9, 9, 9});
    std::vector<std::string> order;
    // This overload takes the start as an argument, so the object's own position of 9 plays no
    // part. The callback records the position to prove that the end value is written before it is
    // called.
    auto task = Animate::Move(tr, {0, 0, 0}, {4, 0, 0}, 1.0f, E::QuadraticIn,
                              [&] { order.push_back("callback at " + std::to_string(tr->position().x)); });
    task->OnComplete.AddListener([&] { order.push_back("complete"); });
    task->Finished.AddListener(
        [&](bool manual) { order.push_back(manual ? "finished manual" : "finished natural"); });

    // Read before any frame has run: the call itself has already put the object at the start, 0.
    std::vector<float> xs{tr->position().x};
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        xs.push_back(tr->position().x);
    }
    EXPECT_EQ(xs, (std::vector<float>{0.0f, 0.25f, 1.0f, 2.25f, 4.0f}))
        << "start, three eased values, exact end";
    // The order at a natural end: the callback given to the call, then OnComplete, then Finished
    // with false.
    EXPECT_EQ(order, (std::vector<std::string>{"callback at 4.000000", "complete", "finished natural"}));
    EXPECT_FALSE(task->Running());
}

// One step brings x to 1. The five frames at scale 0 run no fixed step and add nothing, so the
// tween still needs exactly its remaining three steps once the scale is back.
TEST_F(AnimateTest, NoFixedStepsRunAtTimeScaleZero) {
    Transform* tr = MakeAt("t", {0, 0, 0});
    auto task = Animate::MoveX(tr, 4.0f, 1.0f, E::Linear);
    Frames(1);
    Time::timeScale = 0.0f;
    Frames(5);
    EXPECT_FLOAT_EQ(tr->position().x, 1.0f);
    Time::timeScale = 1.0f;
    EXPECT_EQ(FramesUntilDone(task), 3);
    EXPECT_EQ(tr->position().x, 4.0f);
}

// No frame runs in this test, so the end value, the callback and the ended task must all come from
// the call itself.
TEST_F(AnimateTest, ZeroDurationWritesTheEndAndCallsBackInTheCall) {
    Transform* tr = MakeAt("t", {0, 0, 0});
    bool called = false;
    auto task = Animate::Scale(tr, {2, 2, 2}, 0.0f, E::Linear, Mode::Time, [&] { called = true; });
    EXPECT_EQ(tr->localScale(), (Vector3{2, 2, 2}));
    EXPECT_TRUE(called);
    EXPECT_FALSE(task->Running());
}

// In Mode::Speed the number after the target value is units per second, and the duration is the
// distance divided by it. The expected count is that duration in steps of 0.25 s: 10 units at
// speed 5 take 2 s, which is 8 steps.
TEST_F(AnimateTest, SpeedModeTurnsTheDistanceIntoADuration) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<Task>()> start;
        int fixedSteps;
    };
    // The rows hold functions, so each object is made and each tween started only when the loop
    // reaches its row, and no other row's frames count against it.
    const std::vector<Case> cases = {
        {"Move 10 units at speed 5: 2 s",
         [&] {
             return Animate::Move(MakeAt("a", {0, 0, 0}), {6, 8, 0}, 5.0f, E::CubicOut, Mode::Speed);
         },
         8},
        {"Move with Mode::Time and 5: 5 s",
         [&] {
             // The same distance and number as the row above, now read as seconds: 5 / 0.25 = 20
             // steps, whatever the distance.
             return Animate::Move(MakeAt("b", {0, 0, 0}), {6, 8, 0}, 5.0f, E::CubicOut, Mode::Time);
         },
         20},
        {"Scale 3 units at speed 6",
         [&] {
             return Animate::Scale(Make("c")->transform(), {1, 1, 4}, 6.0f, E::Linear, Mode::Speed);
         },
         2},
        {"Rotate 90 degrees of Euler angle at 90 per second",
         [&] {
             return Animate::RotateLocal(Make("d")->transform(), {0, 90, 0}, 90.0f, E::Linear, Mode::Speed);
         },
         4},
        {"Transform towards another transform",
         [&] {
             // The distance is measured to the other object's position: (0, 3, 4) is 5 units away,
             // and 5 / 2.5 = 2 s.
             return Animate::Transform(MakeAt("e", {0, 0, 0}), AnimationType::Transform::Move,
                                       MakeAt("f", {0, 3, 4}), 2.5f, E::Linear, Mode::Speed);
         },
         8},
        {"canvas group 0 to 1 at speed 2",
         [&] {
             auto* g = MakeWith<CanvasGroup>("g");
             // Set to 0 first because a new group starts at alpha 1, as the next row relies on.
             g->SetAlpha(0.0f);
             return AnimateUI::Opacity(g, 1.0f, 2.0f, E::Linear, Mode::Speed);
         },
         2},
        {"canvas group 1 to 0 at speed 2",
         [&] { return AnimateUI::Opacity(MakeWith<CanvasGroup>("h"), 0.0f, 2.0f, E::Linear, Mode::Speed); },
         2},
        {"sprite colour: r, g, b distance, alpha ignored",
         [&] {
             // The r, g, b distance is the root of 0.36 + 0.64, which is 1, so the tween takes 1
             // s. Alpha also goes from 1 to 0; counted in, it would make the distance about 1.41
             // and the count six steps instead of four.
             auto* s = MakeWith<SpriteRenderer>("i");
             s->color = {0, 0, 0, 1};
             return Animate::Color(s, {0, 0.6f, 0.8f, 0}, 1.0f, E::Linear, Mode::Speed);
         },
         4},
        {"sprite alpha",
         [&] { return Animate::Opacity(MakeWith<SpriteRenderer>("j"), 0.5f, 0.5f, E::Linear, Mode::Speed); },
         4},
        {"audio volume",
         [&] { return Animate::Volume(MakeWith<AudioSource>("k"), 0.5f, 1.0f, E::Linear, Mode::Speed); }, 2},
        {"UI image alpha",
         [&] { return AnimateUI::Opacity(MakeWith<Image>("l"), 0.25f, 0.75f, E::Linear, Mode::Speed); }, 4},
        {"UI text alpha",
         [&] { return AnimateUI::Opacity(MakeWith<Text>("m"), 0.0f, 1.0f, E::Linear, Mode::Speed); }, 4},
        {"world text alpha",
         [&] { return Animate::Opacity(MakeWith<TextMesh>("n"), 0.0f, 2.0f, E::Linear, Mode::Speed); }, 2},
    };
    for (const Case& c : cases) {
        auto task = c.start();
        // A null task must end the test here, since FramesUntilDone dereferences it.
        ASSERT_NE(task, nullptr) << c.what;
        EXPECT_EQ(FramesUntilDone(task), c.fixedSteps) << c.what;
    }
}

TEST_F(AnimateTest, ElasticOutOvershootsAndSettlesExactly) {
    // Finer steps than the fixture's give 20 samples over the second, enough to catch the swing
    // past the target between the start and the end.
    Time::fixedDeltaTime = HeadlessBackend::frameSeconds = 0.05f;
    Transform* tr = MakeAt("t", {0, 0, 0});
    auto task = Animate::Move(tr, {0, 10, 0}, 1.0f, E::ElasticOut);
    float highest = 0.0f;
    while (task->Running()) {
        Frames(1);
        highest = std::max(highest, tr->position().y);
    }
    // At least one sample must lie more than 5% past the target, yet the final value is compared
    // exactly: the last write is the target itself, not the result of the curve.
    EXPECT_GT(highest, 10.5f);
    EXPECT_EQ(tr->position().y, 10.0f);
}

TEST_F(AnimateTest, OneAxisMovesKeepTheOtherAxes) {
    // The parent is moved and turned by 90 degrees so that local and world axes differ. A tween
    // that mixed up the two spaces would then change the wrong axis and be noticed.
    Transform* parent = MakeAt("parent", {10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    Transform* child = GameObject::Create("child", parent)->transform();
    child->SetLocalPosition({1, 2, 3});
    // Local z goes from 3 to 7, so it is 5 after two of the four steps, with x and y untouched.
    auto local =
        Animate::TransformOneAxis(child, AnimationType::TransformOneAxis::MoveLocalZ, 7.0f, 1.0f, E::Linear);
    Frames(2);
    EXPECT_EQ(child->localPosition(), (Vector3{1, 2, 5}));
    Frames(2);
    EXPECT_EQ(child->localPosition(), (Vector3{1, 2, 7}));

    // The world z is tweened this time. The position passes through the turned parent on its way
    // in and out, so the comparison allows a small error instead of asking for equal floats.
    const Vector3 before = child->position();
    auto world = Animate::MoveZ(child, 20.0f, 1.0f, E::Linear);
    FramesUntilDone(world);
    EXPECT_NEAR(child->position().x, before.x, 1e-4);
    EXPECT_NEAR(child->position().y, before.y, 1e-4);
    EXPECT_NEAR(child->position().z, 20.0f, 1e-4);

    // Two axes tweened side by side: each re-reads the other's latest write.
    Transform* free = MakeAt("free", {0, 0, 5});
    Animate::MoveX(free, 4.0f, 1.0f, E::Linear);
    // The overload with a given start, 0 to 8. After two steps y is 4 and x is 2; had either tween
    // kept a whole position from its start and written it back, the other's axis would have been
    // reset.
    auto y =
        Animate::TransformOneAxis(free, AnimationType::TransformOneAxis::MoveY, 0.0f, 8.0f, 1.0f, E::Linear);
    Frames(2);
    EXPECT_EQ(free->position(), (Vector3{2, 4, 5}));
    FramesUntilDone(y);
    EXPECT_EQ(free->position(), (Vector3{4, 8, 5}));
}

TEST_F(AnimateTest, RotateAroundTurnsLinearlyInWorldSpaceAndNeverCallsBack) {
    Transform* parent = Make("parent")->transform();
    // Turning the parent and the child first makes a turn about the world's up axis differ from
    // one about a local axis.
    parent->SetEulerAngles({0, 0, 90});
    Transform* child = GameObject::Create("child", parent)->transform();
    child->SetLocalEulerAngles({30, 0, 0});
    const Quaternion start = child->rotation();
    bool called = false;
    // An easing, the speed mode and a callback are all passed and none of them is used.
    auto task = Animate::RotateAround(child, 90.0f, Vector3::up(), 1.0f, E::QuadraticIn, Mode::Speed,
                                      [&] { called = true; });
    Frames(2);
    // The turn multiplied on the left of the start rotation is a turn in world space. Half of the
    // time gives 45 degrees; QuadraticIn would give 22.5, and a speed of 1 degree per second would
    // have barely begun.
    EXPECT_TRUE(SameRotation(child->rotation(), Quaternion::AngleAxis(45, Vector3::up()) * start))
        << "linear, over the duration in seconds";
    Frames(2);
    EXPECT_TRUE(SameRotation(child->rotation(), Quaternion::AngleAxis(90, Vector3::up()) * start));
    EXPECT_FALSE(task->Running());
    // A few frames beyond the end, so that a late callback would be caught too.
    Frames(3);
    EXPECT_FALSE(called);

    // More than half a turn goes the way it was asked, not the short way round.
    Transform* wheel = Make("wheel")->transform();
    Animate::RotateAround(wheel, 270.0f, Vector3::forward(), 1.0f, E::Linear);
    Frames(2);
    // Half of 270 is 135 degrees. Blending between the start and end rotations by the shorter way
    // would be at -45 here.
    EXPECT_TRUE(SameRotation(wheel->rotation(), Quaternion::AngleAxis(135, Vector3::forward())));
}

// The target is moved away after the call and before the first frame. The tween still ends at (2,
// 2, 2), so the end value is taken once and the target is not followed.
TEST_F(AnimateTest, TargetTransformIsReadAtTheCall) {
    Transform* tr = MakeAt("t", {0, 0, 0});
    Transform* target = MakeAt("target", {2, 2, 2});
    auto task = Animate::Transform(tr, AnimationType::Transform::Move, target, 1.0f, E::Linear);
    target->SetPosition({-5, 0, 0});
    FramesUntilDone(task);
    EXPECT_EQ(tr->position(), (Vector3{2, 2, 2}));
}

// Both tweens start from 0, as no frame runs between the two calls. In the first step one writes 2
// and the other -2, and the one started later wins. Starting a tween does not stop an earlier one
// on the same property; the caller has to do that.
TEST_F(AnimateTest, TweensOnOnePropertyFightUntilOneIsStopped) {
    Transform* tr = MakeAt("t", {0, 0, 0});
    bool firstCalled = false;
    auto first = Animate::Move(tr, {8, 0, 0}, 1.0f, E::Linear, Mode::Time, [&] { firstCalled = true; });
    auto second = Animate::Move(tr, {-8, 0, 0}, 1.0f, E::Linear);
    Frames(1);
    EXPECT_EQ(tr->position().x, -2.0f) << "the later tween writes last in the step";
    first->Stop();
    FramesUntilDone(second);
    EXPECT_EQ(tr->position().x, -8.0f);
    // A stopped tween does not call back, even though the time it was given has passed.
    EXPECT_FALSE(firstCalled);
}

// A stop still raises OnComplete, and Finished gets true, but the callback given to the call is
// skipped. Code that must run only at a natural end therefore belongs in that callback or has to
// look at the flag of Finished.
TEST_F(AnimateTest, StoppingHalfWayKeepsTheLastValueAndSkipsTheCallback) {
    Transform* tr = MakeAt("t", {0, 0, 0});
    std::vector<std::string> events;
    auto task =
        Animate::Move(tr, {0, 0, 0}, {4, 0, 0}, 1.0f, E::Linear, [&] { events.push_back("callback"); });
    task->OnComplete.AddListener([&] { events.push_back("complete"); });
    task->Finished.AddListener([&](bool manual) { events.push_back(manual ? "manual" : "natural"); });
    Frames(2);
    task->Stop();
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "manual"}));
    // Three more frames would have carried a running tween to 4; x staying at 2 shows that Stop
    // neither goes on writing nor jumps to the end.
    Frames(3);
    EXPECT_EQ(tr->position().x, 2.0f);
}

// The object goes after one step, so the next write meets a destroyed target. Four more frames log
// exactly one error, which shows that the task ends at the first failed write instead of failing
// again in each step. Unlike Stop, this end does not raise OnComplete.
TEST_F(AnimateTest, DestroyedTargetEndsTheTweenWithALoggedError) {
    GameObject* g = Make("t");
    bool called = false, completed = false;
    auto task = Animate::Move(g->transform(), {4, 0, 0}, 1.0f, E::Linear, Mode::Time, [&] { called = true; });
    task->OnComplete.AddListener([&] { completed = true; });
    Frames(1);
    DestroyImmediate(g);
    Frames(4);
    EXPECT_EQ(log->Count(
                  LogLevel::Error,
                  "The object of type 'Transform' has been destroyed but you are still trying to access it."),
              1);
    EXPECT_FALSE(called);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(task->Running());
}

// Two kinds of misuse are told apart. A kind or value type that has no tween gives a null task,
// which callers must check; a supported kind given values of the wrong type throws in the call.
TEST_F(AnimateTest, GenericOperationsReturnNullForUnsupportedKindsAndTypes) {
    auto* sprite = MakeWith<SpriteRenderer>("s");
    auto* image = MakeWith<Image>("i");
    auto* renderer = MakeWith<MeshRenderer>("r");
    Material material;
    renderer->sharedMaterial = &material;
    for (auto kind : {AnimationType::Sprite::R, AnimationType::Sprite::G, AnimationType::Sprite::B}) {
        EXPECT_EQ(Animate::Sprite(sprite, kind, 0.0f, 1.0f, 1.0f, E::Linear), nullptr);
    }
    EXPECT_EQ(Animate::Material(renderer, "_Name", std::string("a"), std::string("b"), 1.0f, E::Linear),
              nullptr);
    EXPECT_EQ(Animate::Material(&material, "_Weight", 0.0, 1.0, 1.0f, E::Linear), nullptr)
        << "double is no float";
    EXPECT_EQ(AnimateUI::Image(image, static_cast<AnimationUIType::Image>(2), 0.0f, 1.0f, 1.0f, E::Linear),
              nullptr);

    // Sprite::Color takes colours and Sprite::A takes a float; each is given the other's type
    // here, and the image calls below do the same.
    EXPECT_THROW(Animate::Sprite(sprite, AnimationType::Sprite::Color, 0.0f, 1.0f, 1.0f, E::Linear),
                 InvalidCastError);
    EXPECT_THROW(
        Animate::Sprite(sprite, AnimationType::Sprite::A, Color::red(), Color::blue(), 1.0f, E::Linear),
        InvalidCastError);
    EXPECT_THROW(AnimateUI::Image(image, AnimationUIType::Image::Opacity, Color::red(), 1.0f, E::Linear),
                 InvalidCastError);
    EXPECT_THROW(AnimateUI::Image(image, AnimationUIType::Image::Color, 0.5f, 1.0f, E::Linear),
                 InvalidCastError);
}

// An alpha tween owns alpha alone. The colour is changed from red to green half way, and the green
// must survive the next write while alpha goes on to 0.5.
TEST_F(AnimateTest, SpriteOperations) {
    auto* sprite = MakeWith<SpriteRenderer>("s");
    sprite->color = {1, 0, 0, 1};
    Animate::Sprite(sprite, AnimationType::Sprite::A, 1.0f, 0.0f, 1.0f, E::Linear);
    Frames(1);
    sprite->color = {0, 1, 0, sprite->color.a};  // r, g, b are read again at every write
    Frames(1);
    EXPECT_EQ(sprite->color, (Color{0, 1, 0, 0.5f}));

    auto* other = MakeWith<SpriteRenderer>("o");
    other->color = {0.2f, 0.4f, 0.6f, 1.0f};
    auto fade = Animate::Opacity(other, 1.0f, 0.0f, 1.0f, E::Linear);
    Frames(2);
    EXPECT_EQ(other->color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    // A colour tween writes all four channels, alpha included, so it would fight the fade over
    // alpha. No frame runs before the fade is stopped, and the tint alone then reaches white with
    // alpha 1.
    auto tint = Animate::Sprite(other, AnimationType::Sprite::Color, Color{0, 0, 0, 1}, Color{1, 1, 1, 1},
                                1.0f, E::Linear);
    fade->Stop();
    FramesUntilDone(tint);
    EXPECT_EQ(other->color, Color::white());
}

// Tweens given a renderer write to the copy that material() returns, so other users of the shared
// material keep their values. Tweens given a material write to that material directly.
TEST_F(AnimateTest, MaterialPropertiesOfARenderersOwnCopy) {
    Material shared;
    shared.SetInt("_Steps", 0);
    auto* renderer = MakeWith<MeshRenderer>("r");
    renderer->sharedMaterial = &shared;
    auto steps = Animate::Material(renderer, "_Steps", 0, -3, 1.0f, E::Linear);
    ASSERT_NE(steps, nullptr);
    // The first entry is the value right after the call, before any frame.
    std::vector<int> written{renderer->material()->GetInt("_Steps")};
    while (steps->Running()) {
        Frames(1);
        written.push_back(renderer->material()->GetInt("_Steps"));
    }
    // The steps give -0.75, -1.5, -2.25 and -3, cut to 0, -1, -2 and -3. Rounding down would give
    // -1 in the first step.
    EXPECT_EQ(written, (std::vector<int>{0, 0, -1, -2, -3})) << "truncated toward zero";
    EXPECT_EQ(shared.GetInt("_Steps"), 0) << "the shared material is left alone";

    auto glow = Animate::Material(renderer, "_Glow", 1.0f, 3.0f, 1.0f, E::Linear);
    // This one names the shared material itself, so the result is read from there and not from the
    // renderer's copy.
    auto tint = Animate::Material(&shared, "_Tint", Color::black(), Color::white(), 1.0f, E::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Glow"), 2.0f);
    EXPECT_EQ(shared.GetColor("_Tint"), (Color{0.5f, 0.5f, 0.5f, 1.0f}));

    // Only alpha is tweened, from the current 0.25 to 1, so the colour ends as full white.
    renderer->material()->color = {1, 1, 1, 0.25f};
    auto fade = Animate::Opacity(renderer, 1.0f, 1.0f, E::Linear);
    FramesUntilDone(fade);
    EXPECT_EQ(renderer->material()->color, Color::white());
}

// Several unrelated targets are tweened side by side and read after the same two steps, so each
// value is half way: 5 to 9 gives 7, 100 to 0 gives 50, 0 to -100 gives -50.
TEST_F(AnimateTest, CameraBlendShapeAudioAndEffects) {
    auto* camera = MakeWith<Camera>("c");
    camera->orthographicSize = 5.0f;
    auto size = Animate::OrtographicSize(camera, 9.0f, 1.0f, E::Linear);
    auto* skin = MakeWith<SkinnedMeshRenderer>("k");
    skin->SetBlendShapeWeight(1, 100.0f);
    auto shape = Animate::BlendShape(skin, 1, 0.0f, 1.0f, E::Linear);
    auto* volume = MakeWith<PostProcessVolume>("v");
    // The missing override is reported by the call itself and not in a later step. Once the flag
    // is set, the same call works.
    EXPECT_THROW(Animate::Saturation(volume, -100.0f, 1.0f, E::Linear), NullReferenceError)
        << "the colour-grading override is required";
    volume->hasColorGrading = true;
    auto grey = Animate::Saturation(volume, -100.0f, 1.0f, E::Linear);

    AudioMixer mixer;
    // The mixer gets its exposed parameter by reading it from JSON through Fields, and the tween
    // then finds it by that name, starting from the stored -80.
    Json authored = {{"exposedParameters", {{"Music", -80.0}}}};
    FieldVisitor reader(authored, true, nullptr, nullptr, "");
    mixer.Fields(reader);
    AudioMixerGroup group;
    group.audioMixer = &mixer;
    auto music = Animate::Volume(&group, "Music", 0.0f, 1.0f, E::Linear);

    Frames(2);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7.0f);
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(1), 50.0f);
    EXPECT_FLOAT_EQ(volume->colorGrading.saturation, -50.0f);
    float level = 0.0f;
    // GetFloat reports whether the parameter was found; without it the level would be just the 0
    // set above.
    ASSERT_TRUE(mixer.GetFloat("Music", level));
    EXPECT_FLOAT_EQ(level, -40.0f);
    FramesUntilDone(music);
    ASSERT_TRUE(mixer.GetFloat("Music", level));
    EXPECT_EQ(level, 0.0f);
}

// Fill and alpha run on one image at once: 0 to 0.8 is 0.4 half way, and 0.5 to 0 is 0.25, with
// red, green and blue kept.
TEST_F(AnimateTest, UiImageFillAndColour) {
    auto* image = MakeWith<Image>("i");
    image->SetFillAmount(0.0f);
    image->color = {1, 0, 0, 1};
    auto fill = AnimateUI::Fill(image, 0.8f, 1.0f, E::Linear);
    auto alpha = AnimateUI::Image(image, AnimationUIType::Image::Opacity, 0.5f, 0.0f, 1.0f, E::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.4f);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 0.25f}));
    // The alpha tween has to end before the colour tween starts, since both write alpha. It leaves
    // alpha at 0, so half way to (0, 0, 1, 1) every channel that changes is at 0.5.
    FramesUntilDone(alpha);
    auto colour = AnimateUI::Image(image, AnimationUIType::Image::Color, Color{0, 0, 1, 1}, 1.0f, E::Linear);
    Frames(2);
    EXPECT_EQ(image->color, (Color{0.5f, 0, 0.5f, 0.5f})) << "from the current colour";
}

// The start is parsed from the label, spaces around the number allowed, and written back in the
// call, which is why the first entry is already 10 without them. Each step adds 2.5, and whole
// numbers are shown without decimals.
TEST_F(AnimateTest, FillPercentageCountsTheLabel) {
    auto* label = MakeWith<Text>("t");
    label->text = " 10 ";
    auto count = AnimateUI::FillPercentage(label, 20.0f, 1.0f, E::Linear);
    std::vector<std::string> shown{label->text};
    while (count->Running()) {
        Frames(1);
        shown.push_back(label->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "12.5", "15", "17.5", "20"}));

    // Text that does not parse as a number throws in the call, so no task is left behind.
    label->text = "10%";
    EXPECT_THROW(AnimateUI::FillPercentage(label, 20.0f, 1.0f, E::Linear), FormatError);
    label->text = "";
    EXPECT_THROW(AnimateUI::FillPercentage(label, 20.0f, 1.0f, E::Linear), FormatError);
    EXPECT_NE(AnimateUI::FillPercentage(label, 0.0f, 20.0f, 1.0f, E::Linear), nullptr)
        << "a given start needs no text";
}

// A scene load, with a scratch content folder standing in for the shipped one.
class AnimateSceneTest : public AnimateTest {
  protected:
    // The engine is set up before the scratch content and torn down after it, so the content
    // exists only while the engine does. The one scene has no objects, which is enough to make a
    // load happen.
    void SetUp() override {
        AnimateTest::SetUp();
        content = std::make_unique<TempContentRoot>(R"(["Next"])");
        content->Scene("Next", R"({"objects": []})");
    }
    void TearDown() override {
        content.reset();
        AnimateTest::TearDown();
    }
    std::unique_ptr<TempContentRoot> content;
};

// The object survives the load but its tween does not. This end is quieter than the others: no
// callback, no OnComplete, no Finished and no logged error, so code waiting for any of them would
// wait forever.
TEST_F(AnimateSceneTest, SceneLoadSilentlyEndsTweensOfSurvivingObjects) {
    Transform* kept = MakeAt("kept", {0, 0, 0});
    DontDestroyOnLoad(kept->gameObject());
    bool heard = false;
    auto task = Animate::Move(kept, {4, 0, 0}, 1.0f, E::Linear, Mode::Time, [&] { heard = true; });
    task->OnComplete.AddListener([&] { heard = true; });
    task->Finished.AddListener([&](bool) { heard = true; });
    SceneManager::LoadScene("Next");
    Frames(1);
    // Taken after the frame that follows the load. Six more frames are longer than the whole
    // tween, so one that still ran would have moved the object and called back.
    const float where = kept->position().x;
    Frames(6);
    EXPECT_EQ(kept->position().x, where) << "the runner went with the scene";
    EXPECT_FALSE(heard);
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
}

}  // namespace
