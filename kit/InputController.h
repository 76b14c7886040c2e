// Turns the primary pointer into game input: tap, hold, drag, swipe, swerve and a virtual joystick.
//
// Every kind is a polling step that its caller runs once per frame; the controller does no per-frame
// work of its own, so its events are raised only from inside those steps (a swipe is heard only while
// someone runs SwipeInput every frame):
//
//   void Update() override {
//       auto& input = *Vek::InputController::Instance;
//       if (input.SwipeInput() == Vek::SwipeDirection::Left) TurnLeft();
//   }
//
// Positions are screen pixels with y up, as platform/Input.h reports them.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "kit/MulticastEvent.h"
#include "kit/SceneSingleton.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace Vek {

// The kinds of input GetInput can run.
enum class InputType : int32_t { Tap = 0, Swipe = 1, Joystick = 2, Swerve = 3, Hold = 4, Drag = 5 };

// Where a swipe went; None when there was no swipe.
enum class SwipeDirection : int32_t {
    Left = 0,
    Right = 1,
    Up = 2,
    Down = 3,
    None = 4,
    UpLeft = 5,
    UpRight = 6,
    DownLeft = 7,
    DownRight = 8
};

// Raised with the direction of each swipe.
class SwipeEvent : public Events::MulticastEvent<void(SwipeDirection)> {};

// Raised with a scene object (the one a drag picked up).
class SceneObjectEvent : public Events::MulticastEvent<void(GameObject*)> {};

namespace input_detail {
// The general value conversion GetInput applies: a value of the target type as it is; numbers, flags and
// enumerations between each other (a number to a flag is "not zero", a fraction to a whole number rounds
// half to even); anything else throws InvalidCastError.
template <class T, class V>
T ConvertValue(const V& value);
}  // namespace input_detail

class InputController : public SceneSingleton<InputController> {
  public:
    // The axis the swerve step reads.
    enum class SwerveDirection : int32_t { Horizontal = 0, Vertical = 1 };

    // Minimum pointer travel in pixels, on either axis, for a swipe.
    float dragDistance = 0;
    // Swipes may be diagonal.
    bool allowDiagonals = false;
    // Half-width in degrees of the band around 45 degrees that counts as diagonal.
    float diagonalMargin = 0;
    // The axis that swerve reads.
    SwerveDirection swerveDirection = SwerveDirection::Horizontal;
    // Lowest (x) and highest (y) swerve value.
    Vector2 swerveBounds;
    // Swerve gain.
    float sensitivity = 0;
    // Pointer position of the previous swerve sample.
    Vector3 beginMouseInputPos;
    // Last swerve movement as a fraction of the screen width.
    float mousePositionDiff = 0;
    // Accumulated swerve value; kept between presses.
    float swerveValue = 0;
    // Layers that drag can pick (bit per layer).
    int draggable = 0;
    // Joystick radius in pixels.
    float radius = 500;
    // Joystick smoothing time in seconds.
    float smoothing = 0.9f;
    // Joystick response over the normalised deflection; caps the output length.
    AnimationCurve curve;
    // Pointer position where the joystick press began.
    Vector2 downPos;
    // Joystick deflection in pixels, at most radius long.
    Vector2 delta;
    // Shaped joystick input.
    Vector2 rawInput;
    // Smoothed joystick output.
    Vector2 movement;
    // Smoothing state of the joystick.
    Vector2 velocity;
    // A joystick or swerve press is in progress (the two share it).
    bool pressed = false;
    // Raised when a swerve press ends.
    Events::MulticastEvent<void()> onSwerveEnded;
    // Raised with the picked object when a drag begins.
    SceneObjectEvent onDrag;
    // Raised when a drag ends.
    Events::MulticastEvent<void()> onDragEnded;
    // Raised with the direction of each swipe.
    SwipeEvent onSwipe;
    // The object being dragged.
    Ref<GameObject> movingObject;
    // A drag is in progress.
    bool holdingSomething = false;
    // World offset between the pointer's world point and the dragged object.
    Vector3 offset;
    // The dragged object's screen position when picked; its depth is reused while dragging.
    Vector3 screenPoint;
    // Extra world offset added to a dragged object.
    Vector3 dragOffset;
    // Pointer position when the swipe press began.
    Vector3 fp;
    // Latest pointer position of the swipe.
    Vector3 lp;

    // How far a drag ray reaches from the camera, in world units.
    static constexpr float DragReach = 100.0f;

    // The shaped joystick input.
    Vector2 RawInput() const { return rawInput; }
    // The smoothed joystick output across.
    float Horizontal() const { return movement.x; }
    // The smoothed joystick output up and down.
    float Vertical() const { return movement.y; }

    // True in the frame the pointer went down.
    bool TapInput() const;
    // True in every frame the pointer is down.
    bool HoldInput() const;
    // Drag step: picks an object on the draggable layers under the pointer when it goes down, moves it
    // with the pointer while down, lets go when it goes up. True while an object is held.
    bool DragInput();
    // The object being dragged, or null.
    GameObject* GetDragObject() const { return movingObject.TryGet(); }
    // Ends a drag and raises onDragEnded.
    void ReleaseDrag();
    // Swipe step: the direction in the frame the pointer is released after a long enough move, else None.
    SwipeDirection SwipeInput();
    // Swerve step: the accumulated, clamped swerve value.
    float SwerveInput();
    // One swerve sample: adds the pointer's motion since the previous sample to the swerve value.
    float CalculateSwerveVariation();
    // Joystick step: the smoothed output.
    Vector2 JoystickInput();

    // Runs the step of that kind and returns its result converted to T (InvalidCastError when it cannot
    // be); the default T for any other kind.
    template <class T>
    T GetInput(InputType type) {
        switch (type) {
            case InputType::Tap:
                return input_detail::ConvertValue<T>(TapInput());
            case InputType::Swipe:
                return input_detail::ConvertValue<T>(SwipeInput());
            case InputType::Joystick:
                return input_detail::ConvertValue<T>(JoystickInput());
            case InputType::Swerve:
                return input_detail::ConvertValue<T>(SwerveInput());
            case InputType::Hold:
                return input_detail::ConvertValue<T>(HoldInput());
            case InputType::Drag:
                return input_detail::ConvertValue<T>(DragInput());
        }
        return T{};
    }

    void Fields(FieldVisitor& v) override;
};

namespace input_detail {

// Numbers, flags and enumerations take part in the conversion.
template <class V>
constexpr bool IsScalar = std::is_arithmetic_v<V> || std::is_enum_v<V>;

template <class V>
double AsDouble(const V& value) {
    if constexpr (std::is_enum_v<V>)
        return static_cast<double>(static_cast<std::underlying_type_t<V>>(value));
    else
        return static_cast<double>(value);
}

// "Invalid cast from 'float' to 'Vector2'."
std::string CastMessage(std::type_index from, std::type_index to);

template <class T, class V>
T ConvertValue(const V& value) {
    if constexpr (std::is_same_v<T, V>) {
        return value;
    } else if constexpr (IsScalar<V> && std::is_arithmetic_v<T>) {
        double number = AsDouble(value);
        if constexpr (std::is_same_v<T, bool>) {
            return number != 0.0;
        } else if constexpr (std::is_integral_v<T>) {
            double whole = std::nearbyint(number);  // the default rounding mode: half to even
            if (!(whole >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
                  whole <= static_cast<double>(std::numeric_limits<T>::max())))
                throw InvalidCastError(CastMessage(typeid(V), typeid(T)));
            return static_cast<T>(whole);
        } else {
            return static_cast<T>(number);
        }
    } else {
        (void)value;
        throw InvalidCastError(CastMessage(typeid(V), typeid(T)));
    }
}

}  // namespace input_detail

}  // namespace Vek
