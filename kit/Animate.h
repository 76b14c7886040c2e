// One-call tweens of scene objects: each reads or takes a start value, moves one property to an end value
// over a duration with an easing curve, and returns the self-starting Task that runs it (null where a kind
// or value type is not supported).
//
//   auto task = Animate::Move(coin->transform(), target, 0.4f, Easing::Type::QuadraticIn, Mode::Time,
//                             [this] { Land(); });
//
// Every tween samples on fixed steps of scaled time: the start value at once, one eased value per fixed
// step, and the exact end value on the first fixed step at which the accumulated time reaches the
// duration; then the callback, then the task's OnComplete and Finished(false). A stopped tween leaves the
// property where it was and does not call the callback; a target destroyed under a running tween ends it
// at its next write with MissingReferenceError (logged by the engine), without callback or OnComplete.
//
// With Mode::Speed the length argument is a speed in units per second (world or local units, degrees of
// Euler angle, scale units, colour or alpha units) and the duration is the distance over the speed.
//
// Sections: transforms, sprites and cameras, materials and renderers, audio and effects, building blocks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "kit/AnimationType.h"
#include "kit/Easing.h"
#include "kit/Mode.h"
#include "kit/Task.h"
#include "kit/TypeConversion.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

class AudioMixerGroup;
class AudioSource;
class Camera;
class Material;
class PostProcessVolume;
class Renderer;
class SkinnedMeshRenderer;
class SpriteRenderer;
class TextMesh;
class Transform;

namespace Vek::Tween {

// Called once at the natural end of a tween, after the end value is written.
using Callback = std::function<void()>;

class Animate {
  public:
    Animate() = delete;

    // --- Transforms ---

    // World position from `from` to `to`.
    static std::shared_ptr<Task> Move(::Transform* transform, Vector3 from, Vector3 to, float duration,
                                      Easing::Type easingType, Callback callback = {});
    // World position from where it is to `to`.
    static std::shared_ptr<Task> Move(::Transform* transform, Vector3 to, float duration,
                                      Easing::Type easingType, Mode mode = Mode::Time,
                                      Callback callback = {});
    // Local position.
    static std::shared_ptr<Task> MoveLocal(::Transform* transform, Vector3 from, Vector3 to, float duration,
                                           Easing::Type easingType, Callback callback = {});
    static std::shared_ptr<Task> MoveLocal(::Transform* transform, Vector3 to, float duration,
                                           Easing::Type easingType, Mode mode = Mode::Time,
                                           Callback callback = {});
    // World Euler angles in degrees.
    static std::shared_ptr<Task> Rotate(::Transform* transform, Vector3 from, Vector3 to, float duration,
                                        Easing::Type easingType, Callback callback = {});
    static std::shared_ptr<Task> Rotate(::Transform* transform, Vector3 to, float duration,
                                        Easing::Type easingType, Mode mode = Mode::Time,
                                        Callback callback = {});
    // Local Euler angles in degrees.
    static std::shared_ptr<Task> RotateLocal(::Transform* transform, Vector3 from, Vector3 to, float duration,
                                             Easing::Type easingType, Callback callback = {});
    static std::shared_ptr<Task> RotateLocal(::Transform* transform, Vector3 to, float duration,
                                             Easing::Type easingType, Mode mode = Mode::Time,
                                             Callback callback = {});
    // Local scale.
    static std::shared_ptr<Task> Scale(::Transform* transform, Vector3 from, Vector3 to, float duration,
                                       Easing::Type easingType, Callback callback = {});
    static std::shared_ptr<Task> Scale(::Transform* transform, Vector3 to, float duration,
                                       Easing::Type easingType, Mode mode = Mode::Time,
                                       Callback callback = {});

    // The property of that kind from `from` to `to`.
    static std::shared_ptr<Task> Transform(::Transform* transform, AnimationType::Transform animType,
                                           Vector3 from, Vector3 to, float duration, Easing::Type easingType,
                                           Callback callback = {});
    // The property of that kind from its current value to `to`.
    static std::shared_ptr<Task> Transform(::Transform* transform, AnimationType::Transform animType,
                                           Vector3 to, float duration, Easing::Type easingType,
                                           Mode mode = Mode::Time, Callback callback = {});
    // The property of that kind from its current value to target's value of the same kind (read now).
    static std::shared_ptr<Task> Transform(::Transform* transform, AnimationType::Transform animType,
                                           ::Transform* target, float duration, Easing::Type easingType,
                                           Mode mode = Mode::Time, Callback callback = {});

    // One position axis; the other two are read again at every write.
    static std::shared_ptr<Task> TransformOneAxis(::Transform* transform,
                                                  AnimationType::TransformOneAxis animType, float from,
                                                  float to, float duration, Easing::Type easingType,
                                                  Callback callback = {});
    static std::shared_ptr<Task> TransformOneAxis(::Transform* transform,
                                                  AnimationType::TransformOneAxis animType, float to,
                                                  float duration, Easing::Type easingType,
                                                  Callback callback = {});
    // World x, y or z from where it is.
    static std::shared_ptr<Task> MoveX(::Transform* tr, float to, float duration, Easing::Type easingType,
                                       Callback callback = {});
    static std::shared_ptr<Task> MoveY(::Transform* tr, float to, float duration, Easing::Type easingType,
                                       Callback callback = {});
    static std::shared_ptr<Task> MoveZ(::Transform* tr, float to, float duration, Easing::Type easingType,
                                       Callback callback = {});

    // Turns the world rotation by amount degrees about a world axis, whatever the parent, linearly over
    // duration. The easing type, the mode and the callback are accepted and not used: the callback is
    // never called and the duration is always a length of time.
    static std::shared_ptr<Task> RotateAround(::Transform* transform, float amount, Vector3 axis,
                                              float duration, Easing::Type easingType, Mode mode = Mode::Time,
                                              Callback callback = {});

    // The current value of a kind: world or local position, world or local Euler angles, local scale.
    static Vector3 GetTransformInitialValue(::Transform* transform, AnimationType::Transform animType);
    // The current value of one position axis.
    static float GetTransformOneAxisInitialValue(::Transform* transform,
                                                 AnimationType::TransformOneAxis animType);

    // --- Sprites and cameras ---

    // Sprite alpha from its current value; r, g, b stay as they are now.
    static std::shared_ptr<Task> Opacity(SpriteRenderer* sprite, float to, float duration,
                                         Easing::Type easingType, Mode mode = Mode::Time,
                                         Callback callback = {});
    static std::shared_ptr<Task> Opacity(SpriteRenderer* sprite, float from, float to, float duration,
                                         Easing::Type easingType, Callback callback = {});
    // Sprite colour; the speed distance is that of r, g and b.
    static std::shared_ptr<Task> Color(SpriteRenderer* sprite, ::Color to, float duration,
                                       Easing::Type easingType, Mode mode = Mode::Time,
                                       Callback callback = {});
    static std::shared_ptr<Task> Color(SpriteRenderer* sprite, ::Color from, ::Color to, float duration,
                                       Easing::Type easingType, Callback callback = {});
    // Kind Color: the whole colour (T must be Color). Kind A: the alpha, r, g, b read again at every
    // write (T must be float). Kinds R, G, B: null. A wrong T throws InvalidCastError.
    template <typename T>
    static std::shared_ptr<Task> Sprite(SpriteRenderer* sprite, AnimationType::Sprite animType, const T& from,
                                        const T& to, float duration, Easing::Type easingType,
                                        Callback callback = {}) {
        switch (animType) {
            case AnimationType::Sprite::Color:
                return Color(sprite, TypeConversion::Color(from), TypeConversion::Color(to), duration,
                             easingType, std::move(callback));
            case AnimationType::Sprite::A:
                return SpriteAlpha(sprite, TypeConversion::Float(from), TypeConversion::Float(to), duration,
                                   easingType, std::move(callback));
            default:
                return nullptr;
        }
    }
    // Orthographic size of a camera.
    static std::shared_ptr<Task> OrtographicSize(Camera* camera, float from, float to, float duration,
                                                 Easing::Type easingType, Callback callback = {});
    static std::shared_ptr<Task> OrtographicSize(Camera* camera, float to, float duration,
                                                 Easing::Type easingType, Callback callback = {});

    // --- Materials and renderers ---

    // A named property of the renderer's own material copy: a Color, float or int property (ints are
    // written truncated toward zero). Any other T: null, no tween.
    template <typename T>
    static std::shared_ptr<Task> Material(Renderer* renderer, const std::string& property, const T& from,
                                          const T& to, float duration, Easing::Type easingType,
                                          Callback callback = {}) {
        return MaterialOf(MaterialTarget::Of(renderer), property, from, to, duration, easingType,
                          std::move(callback));
    }
    // A named property of a material.
    template <typename T>
    static std::shared_ptr<Task> Material(::Material* material, const std::string& property, const T& from,
                                          const T& to, float duration, Easing::Type easingType,
                                          Callback callback = {}) {
        return MaterialOf(MaterialTarget::Of(material), property, from, to, duration, easingType,
                          std::move(callback));
    }
    // Alpha of the main colour of the renderer's own material copy.
    static std::shared_ptr<Task> Opacity(Renderer* renderer, float from, float to, float duration,
                                         Easing::Type easingType, Callback callback = {});
    static std::shared_ptr<Task> Opacity(Renderer* renderer, float to, float duration,
                                         Easing::Type easingType, Callback callback = {});
    // One blend-shape weight.
    static std::shared_ptr<Task> BlendShape(SkinnedMeshRenderer* renderer, int blendShape, float from,
                                            float to, float duration, Easing::Type easingType,
                                            Callback callback = {});
    static std::shared_ptr<Task> BlendShape(SkinnedMeshRenderer* renderer, int blendShape, float to,
                                            float duration, Easing::Type easingType, Callback callback = {});

    // --- Audio and effects ---

    // Volume of an audio source.
    static std::shared_ptr<Task> Volume(AudioSource* source, float to, float duration,
                                        Easing::Type easingType, Mode mode = Mode::Time,
                                        Callback callback = {});
    static std::shared_ptr<Task> Volume(AudioSource* source, float from, float to, float duration,
                                        Easing::Type easingType, Callback callback = {});
    // An exposed float parameter of the group's mixer, from its current value (0 when not exposed).
    static std::shared_ptr<Task> Volume(AudioMixerGroup* group, const std::string& property, float to,
                                        float duration, Easing::Type easingType, Mode mode = Mode::Time,
                                        Callback callback = {});
    static std::shared_ptr<Task> Volume(AudioMixerGroup* group, const std::string& property, float from,
                                        float to, float duration, Easing::Type easingType,
                                        Mode mode = Mode::Time, Callback callback = {});
    // Saturation of the volume's colour-grading override; a profile without one throws NullReferenceError.
    static std::shared_ptr<Task> Saturation(PostProcessVolume* volume, float to, float duration,
                                            Easing::Type easingType, Callback callback = {});
    // Colour alpha of a world-space text label.
    static std::shared_ptr<Task> Opacity(TextMesh* text, float to, float duration, Easing::Type easingType,
                                         Mode mode = Mode::Time, Callback callback = {});
    static std::shared_ptr<Task> Opacity(TextMesh* text, float from, float to, float duration,
                                         Easing::Type easingType, Callback callback = {});

    // --- Building blocks ---

    // The bare value routines: write from + (to - from) * ease(t / duration) (not clamped) on every fixed
    // step while t < duration, then `to` exactly, then call the callback.
    static Routine FloatAnimationRoutine(float from, float to, float duration, Easing::Type easingType,
                                         std::function<void(float)> result, Callback callback);
    static Routine VectorAnimationRoutine(Vector3 from, Vector3 to, float duration, Easing::Type easingType,
                                          std::function<void(Vector3)> result, Callback callback);
    static Routine ColorAnimationRoutine(::Color from, ::Color to, float duration, Easing::Type easingType,
                                         std::function<void(::Color)> result, Callback callback);
    // Turns tr's world rotation by amount degrees about a world axis over duration, linearly (the easing
    // type is not used), on fixed steps; ends on the exact turn.
    static Routine RotateAroundRoutine(Ref<::Transform> tr, float amount, Vector3 axis, float duration,
                                       Easing::Type easingType);

  private:
    // The material a material tween writes: a renderer's own copy (looked up at every write, so a destroyed
    // renderer ends the tween) or a material asset.
    struct MaterialTarget {
        std::function<::Material*()> get;
        static MaterialTarget Of(Renderer* renderer);
        static MaterialTarget Of(::Material* material);
    };

    template <typename T>
    static std::shared_ptr<Task> MaterialOf(MaterialTarget target, const std::string& property, const T& from,
                                            const T& to, float duration, Easing::Type easingType,
                                            Callback callback) {
        if constexpr (std::is_same_v<T, ::Color>) {
            return MaterialColor(std::move(target), property, from, to, duration, easingType,
                                 std::move(callback));
        } else if constexpr (std::is_same_v<T, float>) {
            return MaterialFloat(std::move(target), property, from, to, duration, easingType,
                                 std::move(callback));
        } else if constexpr (std::is_same_v<T, int>) {
            return MaterialInt(std::move(target), property, from, to, duration, easingType,
                               std::move(callback));
        } else {
            return nullptr;
        }
    }
    static std::shared_ptr<Task> MaterialColor(MaterialTarget target, const std::string& property,
                                               ::Color from, ::Color to, float duration,
                                               Easing::Type easingType, Callback callback);
    static std::shared_ptr<Task> MaterialFloat(MaterialTarget target, const std::string& property, float from,
                                               float to, float duration, Easing::Type easingType,
                                               Callback callback);
    static std::shared_ptr<Task> MaterialInt(MaterialTarget target, const std::string& property, int from,
                                             int to, float duration, Easing::Type easingType,
                                             Callback callback);
    static std::shared_ptr<Task> SpriteAlpha(SpriteRenderer* sprite, float from, float to, float duration,
                                             Easing::Type easingType, Callback callback);
};

}  // namespace Vek::Tween
