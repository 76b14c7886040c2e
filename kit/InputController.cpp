/*
 * Polls the primary button and the pointer position, one step per kind of input, and turns them
 * into return values and events. Drag, swipe, swerve and joystick record a start on the press
 * frame, work from it while the button is down and finish on release, so a step must already be
 * running when the press happens. Results live in members between calls: the swerve value
 * accumulates, and the joystick output goes on easing after release. Drag and joystick also use
 * the main camera to relate the screen to the world.
 */
#include "kit/InputController.h"

#include <limits>

#include "kit/Damping.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

REGISTER_COMPONENT_NAMED(Vek::InputController, "Vek.InputController");

namespace Vek {

namespace {
constexpr int PrimaryButton = 0;
}  // namespace

bool InputController::TapInput() const {
    return Input::GetMouseButtonDown(PrimaryButton);
}

bool InputController::HoldInput() const {
    return Input::GetMouseButton(PrimaryButton);
}

bool InputController::DragInput() {
    Camera* camera = Camera::main();
    // Without a camera there is no ray and no world point: nothing is picked or moved, a release still lets
    // go.
    if (camera) {
        Vector3 pointer = Input::mousePosition();
        if (Input::GetMouseButtonDown(PrimaryButton) && !holdingSomething) {
            RaycastHit hit;
            if (Physics::Raycast(camera->ScreenPointToRay(pointer), hit, DragReach, draggable)) {
                GameObject* picked = hit.collider->gameObject();
                Vector3 position = picked->transform()->position();
                // The drag state is complete before onDrag is raised, so a listener can read it or
                // call ReleaseDrag, in which case the move below is skipped.
                holdingSomething = true;
                movingObject = picked;
                // ScreenToWorldPoint needs a depth. Reusing the object's own depth at pick time
                // keeps the drag on a plane facing the camera.
                screenPoint = camera->WorldToScreenPoint(position);
                Vector3 grabbed = camera->ScreenToWorldPoint({pointer.x, pointer.y, screenPoint.z});
                // Keeps the object from jumping to the pointer: picked at x 5 with the pointer's
                // world point at 4.8, it stays 0.2 ahead, plus dragOffset.
                offset = dragOffset + (position - grabbed);
                onDrag.Invoke(picked);
            }
        }
        // A held object destroyed elsewhere is not moved; the drag still ends with the press.
        if (Input::GetMouseButton(PrimaryButton) && holdingSomething && movingObject) {
            Vector3 target = camera->ScreenToWorldPoint({pointer.x, pointer.y, screenPoint.z});
            movingObject->transform()->SetPosition(target + offset);
        }
    }
    if (Input::GetMouseButtonUp(PrimaryButton) && holdingSomething) ReleaseDrag();
    return holdingSomething;
}

// State is cleared before the event, so listeners see no drag in progress. Called in mid-press, it
// leaves nothing for the button release to end, and a new pick needs a new press.
void InputController::ReleaseDrag() {
    movingObject = nullptr;
    holdingSomething = false;
    onDragEnded.Invoke();
}

SwipeDirection InputController::SwipeInput() {
    Vector3 pointer = Input::mousePosition();
    if (Input::GetMouseButtonDown(PrimaryButton)) {
        fp = pointer;
        lp = pointer;
        return SwipeDirection::None;
    }
    if (Input::GetMouseButton(PrimaryButton)) {
        lp = pointer;
        return SwipeDirection::None;
    }
    if (!Input::GetMouseButtonUp(PrimaryButton)) return SwipeDirection::None;

    lp = pointer;
    float dx = std::fabs(lp.x - fp.x);
    float dy = std::fabs(lp.y - fp.y);
    // Travel on one axis is enough for a swipe; exactly dragDistance still counts as a tap.
    if (dx <= dragDistance && dy <= dragDistance) {
        Debug::Log("Tap");
        return SwipeDirection::None;
    }

    if (allowDiagonals) {
        // dx and dy are absolute, so the angle lies between 0 and 90 degrees and one band serves
        // all four diagonals. With a margin of 15 the band is 30 to 60: dx 100 and dy 80 give
        // about 38.7, a diagonal.
        float angle = std::atan2(dy, dx) * 57.29578f;
        if (angle > 45.0f - diagonalMargin && angle < 45.0f + diagonalMargin) {
            SwipeDirection diagonal = SwipeDirection::None;
            if (lp.x > fp.x && lp.y != fp.y)
                diagonal = lp.y > fp.y ? SwipeDirection::UpRight : SwipeDirection::DownRight;
            else if (lp.x < fp.x && lp.y != fp.y)
                diagonal = lp.y < fp.y ? SwipeDirection::DownLeft : SwipeDirection::UpLeft;
            // Still None when one axis did not move, which a margin above 45 can let through; the
            // straight directions below then decide.
            if (diagonal != SwipeDirection::None) {
                onSwipe.Invoke(diagonal);
                return diagonal;
            }
        }
    }

    SwipeDirection direction;
    // A tie between the axes counts as vertical.
    if (dx > dy)
        direction = lp.x > fp.x ? SwipeDirection::Right : SwipeDirection::Left;
    else
        direction = lp.y > fp.y ? SwipeDirection::Up : SwipeDirection::Down;
    onSwipe.Invoke(direction);
    return direction;
}

float InputController::SwerveInput() {
    if (Input::GetMouseButtonDown(PrimaryButton) && !pressed) {
        pressed = true;
        beginMouseInputPos = Input::mousePosition();
    } else if (Input::GetMouseButton(PrimaryButton) && pressed) {
        swerveValue = CalculateSwerveVariation();
    } else if (Input::GetMouseButtonUp(PrimaryButton) && pressed) {
        pressed = false;
        beginMouseInputPos = Vector3::zero();
        onSwerveEnded.Invoke();
    }
    return swerveValue;
}

float InputController::CalculateSwerveVariation() {
    Vector3 pointer = Input::mousePosition();
    // Both axes are measured against the width, so a swerve feels the same whichever way it reads.
    float width = static_cast<float>(Screen::width);
    switch (swerveDirection) {
        case SwerveDirection::Horizontal:
            mousePositionDiff = (pointer.x - beginMouseInputPos.x) / width;
            break;
        case SwerveDirection::Vertical:
            mousePositionDiff = (pointer.y - beginMouseInputPos.y) / width;
            break;
    }
    // Moving the start makes the next sample a step, not the whole distance since the press.
    beginMouseInputPos = pointer;
    // At width 1000, 100 pixels give 0.1; with sensitivity 5 that adds 0.5. From 1.8 with an upper
    // bound of 2 the result is 2, and the excess is dropped, so reversing the pointer takes effect
    // at once.
    swerveValue = Mathf::Clamp(swerveValue + mousePositionDiff * sensitivity, swerveBounds.x, swerveBounds.y);
    return swerveValue;
}

Vector2 InputController::JoystickInput() {
    Vector2 pointer(Input::mousePosition());
    if (!pressed && Input::GetMouseButtonDown(PrimaryButton)) {
        pressed = true;
        downPos = pointer;
        delta = Vector2::zero();
    }
    if (pressed) {
        if (Input::GetMouseButtonUp(PrimaryButton)) {
            pressed = false;
            delta = Vector2::zero();
        } else if (Input::GetMouseButton(PrimaryButton)) {
            // Measured from the fixed press position, unlike swerve, so holding the pointer still
            // keeps the deflection.
            delta = Vector2::ClampMagnitude(pointer - downPos, radius);
        }
    }

    // A zero radius would turn the deflection into NaN and poison the smoothing state for good.
    rawInput = radius > 0 ? delta / radius : Vector2::zero();
    float m = rawInput.magnitude();
    float c = curve.Evaluate(m);
    // The curve can shorten the input but not lengthen it. With radius 250, a pull of (300, 400)
    // is clamped to (150, 200), giving (0.6, 0.8) of length 1; a curve value of 0.5 makes it (0.3,
    // 0.4). A zero length fails the test, so nothing is divided by zero.
    if (m * m > c * c) rawInput = rawInput / m * c;

    Camera* camera = Camera::main();
    Quaternion view = camera ? Quaternion::LookRotation(camera->transform()->forward(), Vector3::up())
                             : Quaternion::identity();
    // Turns the stick's x and y by the camera's view; the world z of the result is dropped below.
    Vector3 v = view * Vector3(rawInput.x, rawInput.y, 0);
    // Runs without a press too, easing towards zero; velocity carries the smoothing from one call
    // to the next.
    movement = Damping::SmoothDamp(movement, {v.x, v.y}, velocity, smoothing,
                                   std::numeric_limits<float>::infinity(), Time::deltaTime);
    return movement;
}

void InputController::Fields(FieldVisitor& v) {
    SceneSingleton::Fields(v);
    v("dragDistance", dragDistance);
    v("allowDiagonals", allowDiagonals);
    v("diagonalMargin", diagonalMargin);
    v("swerveDirection", swerveDirection);
    v("swerveBounds", swerveBounds);
    v("sensitivity", sensitivity);
    v("beginMouseInputPos", beginMouseInputPos);
    v("mousePositionDiff", mousePositionDiff);
    v("swerveValue", swerveValue);
    v("draggable", draggable);
    v("radius", radius);
    v("smoothing", smoothing);
    v("curve", curve);
    v("downPos", downPos);
    v("delta", delta);
    v("rawInput", rawInput);
    v("movement", movement);
    v("velocity", velocity);
    v("pressed", pressed);
    v("movingObject", movingObject);
    v("holdingSomething", holdingSomething);
    v("offset", offset);
    v("screenPoint", screenPoint);
    v("dragOffset", dragOffset);
    v("fp", fp);
    v("lp", lp);
}

namespace input_detail {

// Defined here so that the conversion templates can name both types without the header including
// TypeRegistry.
std::string CastMessage(std::type_index from, std::type_index to) {
    return "Invalid cast from '" + TypeRegistry::NameOf(from) + "' to '" + TypeRegistry::NameOf(to) + "'.";
}

}  // namespace input_detail

}  // namespace Vek
