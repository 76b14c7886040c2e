/*
 * Exercises the pointer input kit: tap, hold, swipe, swerve, joystick and drag, plus the generic
 * call that picks one of them by kind. A test queues a pointer event, runs the frame that delivers
 * it, then calls the input step by hand and looks at the returned value, the raised events and the
 * public state. The steps keep state between calls, such as the swerve value, the smoothed
 * joystick output and the held object, so the sequence of press, move and release matters.
 * Joystick and drag tests add a main camera, since their results depend on its view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/InputController.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "tests/support/EngineFixture.h"

using Vek::InputController;
using Vek::InputType;
using Vek::SwipeDirection;

namespace {

constexpr int DraggableLayer = 8;

class InputControllerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        input = Make("Input")->AddComponent<InputController>();
    }

    // Each queues one pointer event and runs the frame that sees it.
    void Down(Vector2 p) {
        Input::QueuePointerDown(p);
        Frames();
    }
    void Move(Vector2 p) {
        Input::QueuePointerMove(p);
        Frames();
    }
    void Up(Vector2 p) {
        Input::QueuePointerUp(p);
        Frames();
    }

    // A perspective main camera at z = -10 looking down +z.
    Camera* MakeCamera() {
        GameObject* object = Make("Main Camera");
        // The tag is what makes Camera::main() find this camera.
        object->tag = Camera::MainCameraTag;
        object->transform()->SetPosition({0, 0, -10});
        return object->AddComponent<Camera>();
    }

    InputController* input = nullptr;
};

TEST_F(InputControllerTest, IsTheSceneInstanceAndRegisteredUnderItsNamespacedName) {
    EXPECT_EQ(InputController::Instance.Raw(), input);
    EXPECT_EQ(input->TypeName(), "Vek.InputController");
    ASSERT_NE(TypeRegistry::Find("Vek.InputController"), nullptr);
    // The joystick cases below rely on this default radius: a deflection of 250 counts as half.
    EXPECT_EQ(input->radius, 500.0f);
    EXPECT_FLOAT_EQ(input->smoothing, 0.9f);
}

TEST_F(InputControllerTest, TapIsTheFrameOfThePressAndHoldEveryFrameUntilRelease) {
    EXPECT_FALSE(input->TapInput());
    EXPECT_FALSE(input->HoldInput());
    Down({10, 10});
    EXPECT_TRUE(input->TapInput());
    EXPECT_TRUE(input->HoldInput());
    // A frame without an event: the press is no longer new, but the pointer is still down.
    Frames();
    EXPECT_FALSE(input->TapInput());
    EXPECT_TRUE(input->HoldInput());
    Up({10, 10});
    EXPECT_FALSE(input->TapInput());
    EXPECT_FALSE(input->HoldInput());
}

TEST_F(InputControllerTest, SwipeDirectionOnReleaseWithAndWithoutDiagonals) {
    // One swipe from the common start point to a release point, with the direction it must give.
    struct Case {
        Vector2 to;
        bool allowDiagonals;
        SwipeDirection expected;
    };
    const Vector2 from{500, 500};
    const Case cases[] = {
        {{700, 550}, false, SwipeDirection::Right},
        {{300, 450}, false, SwipeDirection::Left},
        {{550, 800}, false, SwipeDirection::Up},
        {{480, 200}, false, SwipeDirection::Down},
        {{600, 600}, false, SwipeDirection::Up},  // dx == dy: the vertical branch wins
        {{400, 400}, false, SwipeDirection::Down},
        {{600, 600}, true, SwipeDirection::UpRight},
        {{600, 400}, true, SwipeDirection::DownRight},
        {{400, 400}, true, SwipeDirection::DownLeft},
        {{400, 600}, true, SwipeDirection::UpLeft},
        {{610, 600}, true, SwipeDirection::UpRight},  // about 42 degrees, inside the band
        {{700, 615}, true, SwipeDirection::Right},    // about 30 degrees, outside the band
        {{615, 700}, true, SwipeDirection::Up},       // about 60 degrees
    };
    input->dragDistance = 50;
    // With a margin of 10 the sample at 42 degrees counts as diagonal and those at 30 and 60 do
    // not, which fits a band of 45 plus or minus 10 degrees.
    input->diagonalMargin = 10;
    std::vector<SwipeDirection> raised;
    // Added once, outside the loop, so that one swipe puts one entry in the list; the list is
    // cleared for each case.
    input->onSwipe.AddListener([&](SwipeDirection d) { raised.push_back(d); });

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to " << c.to << " diagonals " << c.allowDiagonals);
        input->allowDiagonals = c.allowDiagonals;
        raised.clear();
        Down(from);
        // The step also runs on the frame of the press, so that it sees the start before the
        // release arrives.
        EXPECT_EQ(input->SwipeInput(), SwipeDirection::None);
        Move((from + c.to) / 2);
        EXPECT_EQ(input->SwipeInput(), SwipeDirection::None);
        Up(c.to);
        EXPECT_EQ(input->SwipeInput(), c.expected);
        EXPECT_EQ(raised, std::vector<SwipeDirection>{c.expected});
        Frames();
        EXPECT_EQ(input->SwipeInput(), SwipeDirection::None) << "idle frames change nothing";
    }
    // Passing dragDistance on one axis is enough to make a swipe: the first case moves 200 across
    // but exactly 50 up, and still no tap is logged.
    EXPECT_EQ(log->Count(LogLevel::Info, "Tap"), 0);
}

TEST_F(InputControllerTest, ShortPressIsATapAndNoSwipe) {
    input->dragDistance = 50;
    input->allowDiagonals = true;
    int swipes = 0;
    input->onSwipe.AddListener([&](SwipeDirection) { ++swipes; });

    // The second point is exactly 50 away on both axes, so the limit itself still belongs to the
    // tap.
    for (Vector2 to : {Vector2{520, 530}, Vector2{550, 450}}) {  // up to dragDistance on both axes still taps
        Down({500, 500});
        input->SwipeInput();
        Up(to);
        EXPECT_EQ(input->SwipeInput(), SwipeDirection::None);
    }
    EXPECT_EQ(swipes, 0);
    EXPECT_EQ(log->Count(LogLevel::Info, "Tap"), 2);
}

TEST_F(InputControllerTest, SwerveAddsMotionAsAShareOfTheWidthClampedToItsBounds) {
    input->sensitivity = 2;
    input->swerveBounds = {-1.5f, 1.5f};
    int ended = 0;
    input->onSwerveEnded.AddListener([&] { ++ended; });
    // Distances are built from the screen width, which keeps the expected numbers the same on any
    // screen size.
    const float half = Screen::width / 2.0f;

    Down({100, 300});
    EXPECT_FLOAT_EQ(input->SwerveInput(), 0.0f);
    EXPECT_TRUE(input->pressed);
    Move({100 + half, 900});  // vertical motion is ignored when reading across
    // Half a width is a share of 0.5, and the sensitivity of 2 turns it into 1.0.
    EXPECT_FLOAT_EQ(input->SwerveInput(), 1.0f);
    EXPECT_FLOAT_EQ(input->mousePositionDiff, 0.5f);
    // Another half width would carry the value past the upper bound of 1.5.
    Move({100 + 2 * half, 900});
    EXPECT_FLOAT_EQ(input->SwerveInput(), 1.5f) << "clamped to the upper bound";
    Up({100 + 2 * half, 900});
    // Releasing ends the swerve but keeps the value, which is where the next press picks up.
    EXPECT_FLOAT_EQ(input->SwerveInput(), 1.5f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(input->pressed);
    EXPECT_EQ(input->beginMouseInputPos, Vector3::zero());

    // The next press continues from the kept value, here reading up and down against the width.
    input->swerveDirection = InputController::SwerveDirection::Vertical;
    Down({0, 1000});
    input->SwerveInput();
    // A quarter of the width downwards is -0.25 * 2 = -0.5, which takes the kept 1.5 to 1.0.
    Move({0, 1000 - half / 2});
    EXPECT_FLOAT_EQ(input->SwerveInput(), 1.0f);
    Move({0, 1000 - 3 * half});
    EXPECT_FLOAT_EQ(input->SwerveInput(), -1.5f) << "clamped to the lower bound";
    Up({0, 0});
    input->SwerveInput();
    EXPECT_EQ(ended, 2);
}

// Adds the camera that the output is turned by, and a curve that leaves the deflection's length as
// it is.
class InputJoystickTest : public InputControllerTest {
  protected:
    void SetUp() override {
        InputControllerTest::SetUp();
        MakeCamera();
        input->curve = AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});  // linear: no shaping below 1
    }
};

// The raw input is the deflection divided by the radius of 500, cut to length 1 and then to the
// curve's value at that length. The curve is an upper limit and not a factor: with the flat curve,
// 1000 across gives 0.6, while -100 gives -0.2 and stays as it is.
TEST_F(InputJoystickTest, DeflectionIsLimitedToTheRadiusAndCappedByTheCurve) {
    struct Case {
        Vector2 deflection;
        AnimationCurve curve;
        Vector2 raw;
    };
    const AnimationCurve linear({{0, 0, 1, 1}, {1, 1, 1, 1}});
    const AnimationCurve flat({{0, 0.6f, 0, 0}, {1, 0.6f, 0, 0}});
    const Case cases[] = {
        {{1000, 0}, linear, {1, 0}},        {{0, -250}, linear, {0, -0.5f}},
        {{300, 400}, linear, {0.6f, 0.8f}},  // exactly the radius
        {{1000, 0}, flat, {0.6f, 0}},        // the curve caps the length
        {{-100, 0}, flat, {-0.2f, 0}},       // below the cap: kept
    };
    const Vector2 origin{540, 1000};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "deflection " << c.deflection);
        input->curve = c.curve;
        Down(origin);
        input->JoystickInput();
        // The stick is centred on the point of the press, so there is no deflection before the
        // pointer moves.
        EXPECT_EQ(input->delta, Vector2::zero());
        Move(origin + c.deflection);
        input->JoystickInput();
        EXPECT_NEAR(input->RawInput().x, c.raw.x, 1e-5f);
        EXPECT_NEAR(input->RawInput().y, c.raw.y, 1e-5f);
        // Checked on the unscaled deflection as well; the small allowance is for float rounding
        // when the length is cut.
        EXPECT_LE(input->delta.magnitude(), input->radius + 1e-3f);
        Up(origin + c.deflection);
        input->JoystickInput();
        EXPECT_FALSE(input->pressed);
        EXPECT_EQ(input->delta, Vector2::zero());
    }
}

TEST_F(InputJoystickTest, OutputFollowsTheInputSmoothlyWithoutOvershootAndStopsWithTime) {
    input->smoothing = 0.2f;
    Down({540, 1000});
    input->JoystickInput();
    Move({540 + 1000, 1000});

    float previous = 0;
    for (int frame = 0; frame < 120; ++frame) {  // two seconds: ten smoothing times
        Vector2 out = input->JoystickInput();
        // Each frame may only come closer to the target of 1; together with the next check this
        // rules out swinging past it.
        EXPECT_GE(out.x, previous) << "frame " << frame;
        EXPECT_LE(out.x, 1.0f) << "frame " << frame;
        EXPECT_FLOAT_EQ(out.y, 0.0f);
        if (frame == 0) {
            EXPECT_LT(out.x, 0.2f) << "one frame moves only part of the way";
        }
        previous = out.x;
        Frames();
    }
    // Horizontal and Vertical are read here without another step, so they give the output of the
    // last one.
    EXPECT_NEAR(input->Horizontal(), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(input->Vertical(), 0.0f);

    // Time is stopped before Up runs its frame, so the release changes the target while no time
    // passes for the smoothing.
    Time::timeScale = 0;  // a paused clock holds the output where it is
    Up({540 + 1000, 1000});
    float held = input->JoystickInput().x;
    Frames();
    EXPECT_FLOAT_EQ(input->JoystickInput().x, held);

    // Once the clock runs again the same smoothing carries the output to the new target of zero.
    Time::timeScale = 1;
    for (int frame = 0; frame < 120; ++frame) {
        input->JoystickInput();
        Frames();
    }
    EXPECT_NEAR(input->Horizontal(), 0.0f, 1e-3f) << "back to rest after the release";
}

TEST_F(InputJoystickTest, OutputIsTurnedIntoTheCameraView) {
    Camera::main()->transform()->SetEulerAngles({0, 180, 0});  // looking back down -z: across is mirrored
    // Without smoothing the output reaches its target in a single step, so one call is enough to
    // compare.
    input->smoothing = 0;
    Down({540, 1000});
    input->JoystickInput();
    // 250 of 500 gives 0.5 on both axes. The half turn about the vertical axis flips the sign
    // across and leaves up and down alone.
    Move({540 + 250, 1000 + 250});
    Vector2 out = input->JoystickInput();
    EXPECT_NEAR(out.x, -0.5f, 1e-4f);
    EXPECT_NEAR(out.y, 0.5f, 1e-4f);
}

// Records what the drag events report: the objects picked up, in order, and the number of drags
// ended. Both run on through a whole test unless it clears them.
class InputDragTest : public InputControllerTest {
  protected:
    void SetUp() override {
        InputControllerTest::SetUp();
        camera = MakeCamera();
        // A layer mask with one bit per layer, so layer 8 is the bit 1 << 8 and not the number 8.
        input->draggable = 1 << DraggableLayer;
        input->onDrag.AddListener([this](GameObject* o) { picked.push_back(o); });
        input->onDragEnded.AddListener([this] { ++ended; });
    }

    GameObject* MakeBox(Vector3 position, int layer = DraggableLayer) {
        GameObject* box = Make("Box");
        box->layer = layer;
        box->transform()->SetPosition(position);
        box->AddComponent<BoxCollider>();
        return box;
    }

    // Drops the depth, as a pointer position has two coordinates; the controller has to find the
    // depth again from the object it hits.
    Vector2 ScreenOf(Vector3 world) const { return Vector2(camera->WorldToScreenPoint(world)); }

    // Positions go through the camera's projection to the screen and back, so they are compared
    // with a tolerance.
    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    }

    Camera* camera = nullptr;
    std::vector<GameObject*> picked;
    int ended = 0;
};

TEST_F(InputDragTest, PickedObjectKeepsItsGrabOffsetAndFollowsThePointer) {
    GameObject* box = MakeBox({1, 2, 0});
    const Vector3 grabPoint{1.3f, 2.2f, 0};  // off the box's centre

    Down(ScreenOf(grabPoint));
    EXPECT_TRUE(input->DragInput());
    EXPECT_EQ(picked, std::vector<GameObject*>{box});
    EXPECT_EQ(input->GetDragObject(), box);
    ExpectNear(box->transform()->position(), {1, 2, 0});  // no jump to the pointer

    // The pointer moves by (2, -1, 0), and so must the box: from (1, 2, 0) to (3, 1, 0). Without
    // the kept grab offset it would land on the pointer at (3.3, 1.2, 0).
    Move(ScreenOf(grabPoint + Vector3{2, -1, 0}));
    EXPECT_TRUE(input->DragInput());
    ExpectNear(box->transform()->position(), {3, 1, 0});

    Up(ScreenOf(grabPoint + Vector3{2, -1, 0}));
    EXPECT_FALSE(input->DragInput());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(input->GetDragObject(), nullptr);
    // The pick event came once, at the press, and neither the move nor the release raised it
    // again.
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(InputDragTest, DragOffsetShiftsTheObjectWhenPicked) {
    GameObject* box = MakeBox({0, 0, 0});
    input->dragOffset = {0, 0.5f, 0};
    Down(ScreenOf({0, 0, 0}));
    input->DragInput();
    // The offset takes effect in the step that picks the object, before the pointer has moved.
    ExpectNear(box->transform()->position(), {0, 0.5f, 0});
}

// The camera at -10 puts the box centres at z 88 and 95 at distances of 98 and 105, on either side
// of the reach.
TEST_F(InputDragTest, PicksOnlyDraggableLayersWithinReach) {
    struct Case {
        const char* what;
        int layer;
        float z;  // the camera sits at -10
        bool picked;
    };
    const Case cases[] = {
        {"draggable, near", DraggableLayer, 0, true},
        {"another layer", DraggableLayer + 1, 0, false},
        {"beyond reach", DraggableLayer, 95, false},
        {"just within reach", DraggableLayer, 88, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* box = MakeBox({0, 0, c.z}, c.layer);
        picked.clear();
        Down(ScreenOf({0, 0, c.z}));
        EXPECT_EQ(input->DragInput(), c.picked);
        EXPECT_EQ(picked.size(), c.picked ? 1u : 0u);
        Up(ScreenOf({0, 0, c.z}));
        EXPECT_FALSE(input->DragInput());
        // The boxes share one line of sight, so a box left behind could be hit in place of the
        // next one.
        DestroyImmediate(box);
    }
    // The counter runs across all four cases, and two of them picked a box.
    EXPECT_EQ(ended, 2) << "only a drag that began ends";
}

// The drag belongs to the press and not to the object: after the box is gone the step still
// returns true, no object is reported, and the release ends the drag once.
TEST_F(InputDragTest, ObjectDestroyedWhileHeldIsLeftAloneUntilRelease) {
    GameObject* box = MakeBox({0, 0, 0});
    Down(ScreenOf({0, 0, 0}));
    ASSERT_TRUE(input->DragInput());
    DestroyImmediate(box);

    Move(ScreenOf({1, 1, 0}));
    EXPECT_TRUE(input->DragInput());
    EXPECT_EQ(input->GetDragObject(), nullptr);
    Up(ScreenOf({1, 1, 0}));
    EXPECT_FALSE(input->DragInput());
    EXPECT_EQ(ended, 1);
}

TEST_F(InputDragTest, WithoutAMainCameraNothingIsPickedButAReleaseLetsGo) {
    GameObject* box = MakeBox({0, 0, 0});
    Down(ScreenOf({0, 0, 0}));
    ASSERT_TRUE(input->DragInput());
    // With its camera disabled the scene has no main camera, so the pointer can no longer be
    // turned into a world position.
    camera->SetEnabled(false);

    Move(ScreenOf({1, 1, 0}));
    EXPECT_TRUE(input->DragInput());
    // The drag goes on without a camera, but the box stays where it was.
    ExpectNear(box->transform()->position(), {0, 0, 0});
    Up(ScreenOf({1, 1, 0}));
    EXPECT_FALSE(input->DragInput());
    EXPECT_EQ(ended, 1);

    // The box is still under the pointer, so it is the lack of a camera that prevents this pick.
    Down(ScreenOf({0, 0, 0}));
    EXPECT_FALSE(input->DragInput());
    EXPECT_EQ(picked.size(), 1u);
}

// The kind chooses the step and the template argument the result type. Tap, hold and drag give a
// bool, swipe a direction, swerve a float and joystick a vector; numbers and bools convert among
// each other, and a direction converts to int.
TEST_F(InputControllerTest, GetInputRunsTheStepOfItsKindAndConvertsTheResult) {
    Down({500, 500});
    EXPECT_TRUE(input->GetInput<bool>(InputType::Tap));
    EXPECT_EQ(input->GetInput<int>(InputType::Hold), 1);
    EXPECT_EQ(input->GetInput<float>(InputType::Drag), 0.0f);
    // This call is also needed for the next swipe check, as it lets the step see the press before
    // the release.
    EXPECT_EQ(input->GetInput<SwipeDirection>(InputType::Swipe), SwipeDirection::None);
    Up({500, 900});
    EXPECT_EQ(input->GetInput<int>(InputType::Swipe), static_cast<int>(SwipeDirection::Up));
    EXPECT_FALSE(input->GetInput<bool>(InputType::Tap));

    // A fraction becomes a whole number half to even.
    for (auto [value, whole] : {std::pair{2.5f, 2}, {1.5f, 2}, {-0.6f, -1}}) {
        // The pointer is up by now, so the swerve step hands back the value written here. Rounding
        // half away from zero would make 2.5 into 3, and cutting off the fraction would make 1.5
        // into 1.
        input->swerveValue = value;
        EXPECT_EQ(input->GetInput<int>(InputType::Swerve), whole) << value;
    }
    EXPECT_EQ(input->GetInput<Vector2>(InputType::Joystick), Vector2::zero());
    EXPECT_EQ(input->GetInput<float>(static_cast<InputType>(42)), 0.0f)
        << "an unknown kind gives the default";
    // The default is that of the requested type, so an unknown kind does not fail even for a
    // vector.
    EXPECT_EQ(input->GetInput<Vector2>(static_cast<InputType>(-1)), Vector2::zero());

    // A vector and a single number do not convert into each other, a bool does not become a
    // direction, and text is refused as a result type.
    EXPECT_THROW(input->GetInput<float>(InputType::Joystick), InvalidCastError);
    EXPECT_THROW(input->GetInput<Vector2>(InputType::Swerve), InvalidCastError);
    EXPECT_THROW(input->GetInput<SwipeDirection>(InputType::Tap), InvalidCastError);
    EXPECT_THROW(input->GetInput<std::string>(InputType::Hold), InvalidCastError);
}

}  // namespace
