/*
 * Turns requests to animate a property into running tasks that write a value on every fixed time
 * step until it reaches its end. An overload without a start value reads the current one when it
 * is called, turns a speed into a duration where it takes a mode, and forwards to the overload
 * with both ends. That one wraps the target in a Ref, builds a small writer function and passes it
 * to a value routine, which Run starts as a task. Rotation about an axis has its own routine,
 * since it composes rotations instead of blending values. Nothing here stops an earlier tween on
 * the same property, so two at once overwrite each other.
 */
#include "kit/Animate.h"

#include <cmath>
#include <map>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace Vek::Tween {

namespace {

using VectorSetter = void (*)(::Transform*, Vector3);
using AxisSetter = void (*)(::Transform*, float);

// Writers of each transform kind, built once.
const std::map<AnimationType::Transform, VectorSetter>& animationActions() {
    // A function-local static is built on the first call, which avoids depending on the order in
    // which globals are initialised across source files. The lambdas capture nothing, so they
    // convert to the plain function pointers the table stores.
    static const std::map<AnimationType::Transform, VectorSetter> table = {
        {AnimationType::Transform::Move, [](::Transform* t, Vector3 v) { t->SetPosition(v); }},
        {AnimationType::Transform::MoveLocal, [](::Transform* t, Vector3 v) { t->SetLocalPosition(v); }},
        {AnimationType::Transform::Rotate, [](::Transform* t, Vector3 v) { t->SetEulerAngles(v); }},
        {AnimationType::Transform::RotateLocal, [](::Transform* t, Vector3 v) { t->SetLocalEulerAngles(v); }},
        {AnimationType::Transform::Scale, [](::Transform* t, Vector3 v) { t->SetLocalScale(v); }},
    };
    return table;
}

// Writers of one axis; the other two are read again at every write so other motion on them survives.
const std::map<AnimationType::TransformOneAxis, AxisSetter>& animationOneAxisActions() {
    using Axis = AnimationType::TransformOneAxis;
    static const std::map<Axis, AxisSetter> table = {
        {Axis::MoveX,
         [](::Transform* t, float v) {
             t->SetPosition({v, t->position().y, t->position().z});
         }},
        {Axis::MoveY,
         [](::Transform* t, float v) {
             t->SetPosition({t->position().x, v, t->position().z});
         }},
        {Axis::MoveZ,
         [](::Transform* t, float v) {
             t->SetPosition({t->position().x, t->position().y, v});
         }},
        {Axis::MoveLocalX,
         [](::Transform* t, float v) {
             t->SetLocalPosition({v, t->localPosition().y, t->localPosition().z});
         }},
        {Axis::MoveLocalY,
         [](::Transform* t, float v) {
             t->SetLocalPosition({t->localPosition().x, v, t->localPosition().z});
         }},
        {Axis::MoveLocalZ,
         [](::Transform* t, float v) {
             t->SetLocalPosition({t->localPosition().x, t->localPosition().y, v});
         }},
    };
    return table;
}

// A kind missing from the table falls back to Move, the same choice GetTransformInitialValue
// makes, so the value read and the value written still belong to the same property.
VectorSetter SetterFor(AnimationType::Transform kind) {
    auto found = animationActions().find(kind);
    return found != animationActions().end() ? found->second
                                             : animationActions().at(AnimationType::Transform::Move);
}

// Falls back to MoveX for a missing axis, matching the default in GetTransformOneAxisInitialValue.
AxisSetter SetterFor(AnimationType::TransformOneAxis kind) {
    auto found = animationOneAxisActions().find(kind);
    return found != animationOneAxisActions().end()
               ? found->second
               : animationOneAxisActions().at(AnimationType::TransformOneAxis::MoveX);
}

// A duration argument, or a speed turned into one.
float LengthOf(float distance, float durationOrSpeed, Mode mode) {
    // In Speed mode a distance of 6 at speed 3 lasts 2 seconds. The speed has to be positive; a
    // distance of zero then gives a zero duration, which makes the tween land at once.
    return mode == Mode::Speed ? distance / durationOrSpeed : durationOrSpeed;
}

// Straight-line distance over red, green and blue, with alpha left out: from black to (0.6, 0.8,
// 0) it is the root of 0.36 + 0.64, which is 1.
float RgbDistance(::Color a, ::Color b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b;
    return std::sqrt(r * r + g * g + bl * bl);
}

::Color WithAlpha(::Color c, float alpha) {
    c.a = alpha;
    return c;
}

// The tween task over a value routine; it starts itself.
std::shared_ptr<Task> Run(Routine routine) {
    return Task::Create(std::move(routine), true, 0.0f);
}

// The shared loop behind the float, vector and colour tweens. Parameters are taken by value
// because the coroutine goes on after its caller has returned, when references to the caller's
// arguments could dangle. T needs addition, subtraction and scaling by a float.
template <typename T>
Routine ValueRoutine(T from, T to, float duration, Easing::Type easingType, std::function<void(T)> result,
                     Callback callback) {
    const Easing::EasingMethod ease = Easing::GetEasing(easingType);
    float t = 0.0f;
    // The first write comes before the first wait, so the start value is applied without a step's
    // delay. With a duration of 0.05 and a fixed step of 0.02 the loop writes at progress 0, 0.4
    // and 0.8, then leaves at 0.06. A duration of zero skips the loop, and with it the division.
    while (t < duration) {
        result(from + (to - from) * ease(t / duration));
        co_await WaitForFixedUpdate{};
        t += Time::fixedDeltaTime;
    }
    // The loop stops short of full progress, so this write puts the value exactly on its end,
    // whatever the easing returns. It precedes the callback, which can therefore rely on the final
    // value being in place.
    result(to);
    if (callback) callback();
}

}  // namespace

// --- Transforms ---

std::shared_ptr<Task> Animate::Move(::Transform* transform, Vector3 from, Vector3 to, float duration,
                                    Easing::Type easingType, Callback callback) {
    // Starts from the given position, not from where the transform is, so the object jumps to from
    // on the first write.
    return Transform(transform, AnimationType::Transform::Move, from, to, duration, easingType,
                     std::move(callback));
}

// Starts from the transform's current world position. In Speed mode the duration argument is read
// as distance per second.
std::shared_ptr<Task> Animate::Move(::Transform* transform, Vector3 to, float duration,
                                    Easing::Type easingType, Mode mode, Callback callback) {
    return Transform(transform, AnimationType::Transform::Move, to, duration, easingType, mode,
                     std::move(callback));
}

// Works in the parent's space, so the object keeps following a parent that moves during the tween.
std::shared_ptr<Task> Animate::MoveLocal(::Transform* transform, Vector3 from, Vector3 to, float duration,
                                         Easing::Type easingType, Callback callback) {
    return Transform(transform, AnimationType::Transform::MoveLocal, from, to, duration, easingType,
                     std::move(callback));
}

std::shared_ptr<Task> Animate::MoveLocal(::Transform* transform, Vector3 to, float duration,
                                         Easing::Type easingType, Mode mode, Callback callback) {
    return Transform(transform, AnimationType::Transform::MoveLocal, to, duration, easingType, mode,
                     std::move(callback));
}

// Euler angles are blended component by component, with no search for the shorter way round: from
// 350 to 10 about one axis the object turns back through 180, covering 340 degrees instead of 20.
// Pass 370 as the end to go forwards, or use RotateAround.
std::shared_ptr<Task> Animate::Rotate(::Transform* transform, Vector3 from, Vector3 to, float duration,
                                      Easing::Type easingType, Callback callback) {
    return Transform(transform, AnimationType::Transform::Rotate, from, to, duration, easingType,
                     std::move(callback));
}

// The start is whatever Euler angles the transform reports now, so the direction of turn depends
// on how that rotation is expressed. In Speed mode the distance is measured between the two angle
// triples, not as the angle between two orientations.
std::shared_ptr<Task> Animate::Rotate(::Transform* transform, Vector3 to, float duration,
                                      Easing::Type easingType, Mode mode, Callback callback) {
    return Transform(transform, AnimationType::Transform::Rotate, to, duration, easingType, mode,
                     std::move(callback));
}

std::shared_ptr<Task> Animate::RotateLocal(::Transform* transform, Vector3 from, Vector3 to, float duration,
                                           Easing::Type easingType, Callback callback) {
    return Transform(transform, AnimationType::Transform::RotateLocal, from, to, duration, easingType,
                     std::move(callback));
}

// The local counterpart of Rotate: both the start and the end are angles relative to the parent,
// and are blended in the same component-wise way.
std::shared_ptr<Task> Animate::RotateLocal(::Transform* transform, Vector3 to, float duration,
                                           Easing::Type easingType, Mode mode, Callback callback) {
    return Transform(transform, AnimationType::Transform::RotateLocal, to, duration, easingType, mode,
                     std::move(callback));
}

std::shared_ptr<Task> Animate::Scale(::Transform* transform, Vector3 from, Vector3 to, float duration,
                                     Easing::Type easingType, Callback callback) {
    return Transform(transform, AnimationType::Transform::Scale, from, to, duration, easingType,
                     std::move(callback));
}

std::shared_ptr<Task> Animate::Scale(::Transform* transform, Vector3 to, float duration,
                                     Easing::Type easingType, Mode mode, Callback callback) {
    return Transform(transform, AnimationType::Transform::Scale, to, duration, easingType, mode,
                     std::move(callback));
}

// Every vector tween of a transform ends up here. The type is written ::Transform because inside
// this class the plain name means this method.
std::shared_ptr<Task> Animate::Transform(::Transform* transform, AnimationType::Transform animType,
                                         Vector3 from, Vector3 to, float duration, Easing::Type easingType,
                                         Callback callback) {
    const Ref<::Transform> target(transform);
    // The writer is looked up once and captured with a copy of the Ref, so the table is not
    // searched at every step and nothing in the lambda refers to this call's locals.
    const VectorSetter setter = SetterFor(animType);
    return Run(VectorAnimationRoutine(
        from, to, duration, easingType, [target, setter](Vector3 v) { setter(target.Get(), v); },
        std::move(callback)));
}

std::shared_ptr<Task> Animate::Transform(::Transform* transform, AnimationType::Transform animType,
                                         Vector3 to, float duration, Easing::Type easingType, Mode mode,
                                         Callback callback) {
    // Read at the call and then fixed: if something else moves the transform before the first
    // write, the tween still begins from this value.
    const Vector3 from = GetTransformInitialValue(transform, animType);
    return Transform(transform, animType, from, to, LengthOf(Vector3::Distance(from, to), duration, mode),
                     easingType, std::move(callback));
}

std::shared_ptr<Task> Animate::Transform(::Transform* transform, AnimationType::Transform animType,
                                         ::Transform* target, float duration, Easing::Type easingType,
                                         Mode mode, Callback callback) {
    // The target's value is sampled once, so the tween heads for where the target was at the call
    // and does not follow it afterwards. The same kind is read from both transforms; with Scale,
    // for example, the target supplies its scale and not its position.
    return Transform(transform, animType, GetTransformInitialValue(target, animType), duration, easingType,
                     mode, std::move(callback));
}

std::shared_ptr<Task> Animate::TransformOneAxis(::Transform* transform,
                                                AnimationType::TransformOneAxis animType, float from,
                                                float to, float duration, Easing::Type easingType,
                                                Callback callback) {
    // Only the chosen axis is animated, and its writer picks up the other two at each step, so a
    // MoveX and a MoveY can run together on one transform.
    const Ref<::Transform> target(transform);
    const AxisSetter setter = SetterFor(animType);
    return Run(FloatAnimationRoutine(
        from, to, duration, easingType, [target, setter](float v) { setter(target.Get(), v); },
        std::move(callback)));
}

std::shared_ptr<Task> Animate::TransformOneAxis(::Transform* transform,
                                                AnimationType::TransformOneAxis animType, float to,
                                                float duration, Easing::Type easingType, Callback callback) {
    // There is no mode here, so the duration is plain time however far the axis has to travel.
    return TransformOneAxis(transform, animType, GetTransformOneAxisInitialValue(transform, animType), to,
                            duration, easingType, std::move(callback));
}

// Moves along the world axis; for motion relative to the parent, call TransformOneAxis with
// MoveLocalX.
std::shared_ptr<Task> Animate::MoveX(::Transform* tr, float to, float duration, Easing::Type easingType,
                                     Callback callback) {
    return TransformOneAxis(tr, AnimationType::TransformOneAxis::MoveX, to, duration, easingType,
                            std::move(callback));
}

std::shared_ptr<Task> Animate::MoveY(::Transform* tr, float to, float duration, Easing::Type easingType,
                                     Callback callback) {
    return TransformOneAxis(tr, AnimationType::TransformOneAxis::MoveY, to, duration, easingType,
                            std::move(callback));
}

std::shared_ptr<Task> Animate::MoveZ(::Transform* tr, float to, float duration, Easing::Type easingType,
                                     Callback callback) {
    return TransformOneAxis(tr, AnimationType::TransformOneAxis::MoveZ, to, duration, easingType,
                            std::move(callback));
}

std::shared_ptr<Task> Animate::RotateAround(::Transform* transform, float amount, Vector3 axis,
                                            float duration, Easing::Type easingType, Mode /*mode*/,
                                            Callback /*callback*/) {
    // The amount is the whole angle turned over the duration, and its sign sets the direction; the
    // routine reads the starting rotation itself.
    return Run(RotateAroundRoutine(transform, amount, axis, duration, easingType));
}

// The reading side of the setter table: each kind must return the property its setter writes, or a
// tween without a start value would jump on its first step. A new transform kind needs an entry in
// both places.
Vector3 Animate::GetTransformInitialValue(::Transform* transform, AnimationType::Transform animType) {
    const Ref<::Transform> tr(transform);
    switch (animType) {
        case AnimationType::Transform::MoveLocal:
            return tr->localPosition();
        case AnimationType::Transform::Rotate:
            return tr->eulerAngles();
        case AnimationType::Transform::RotateLocal:
            return tr->localEulerAngles();
        case AnimationType::Transform::Scale:
            return tr->localScale();
        // Shares the default branch, so a kind with no case of its own is read as a world
        // position, just as SetterFor would write it.
        case AnimationType::Transform::Move:
        default:
            return tr->position();
    }
}

// Pairs with the one-axis setter table in the same way, and its cases must be kept in step with
// that table.
float Animate::GetTransformOneAxisInitialValue(::Transform* transform,
                                               AnimationType::TransformOneAxis animType) {
    const Ref<::Transform> tr(transform);
    switch (animType) {
        case AnimationType::TransformOneAxis::MoveY:
            return tr->position().y;
        case AnimationType::TransformOneAxis::MoveZ:
            return tr->position().z;
        case AnimationType::TransformOneAxis::MoveLocalX:
            return tr->localPosition().x;
        case AnimationType::TransformOneAxis::MoveLocalY:
            return tr->localPosition().y;
        case AnimationType::TransformOneAxis::MoveLocalZ:
            return tr->localPosition().z;
        case AnimationType::TransformOneAxis::MoveX:
        default:
            return tr->position().x;
    }
}

// --- Sprites and cameras ---

std::shared_ptr<Task> Animate::Opacity(SpriteRenderer* sprite, float to, float duration,
                                       Easing::Type easingType, Mode mode, Callback callback) {
    // The colour is captured at the call and its red, green and blue are written back at every
    // step, so a tint applied during the fade is overwritten. In Speed mode, fading from alpha 1
    // to 0.25 at speed 0.5 lasts 1.5 seconds.
    const ::Color current = Ref<SpriteRenderer>(sprite)->color;
    return Color(sprite, current, WithAlpha(current, to), LengthOf(std::fabs(to - current.a), duration, mode),
                 easingType, std::move(callback));
}

std::shared_ptr<Task> Animate::Opacity(SpriteRenderer* sprite, float from, float to, float duration,
                                       Easing::Type easingType, Callback callback) {
    // Only the red, green and blue of the current colour are used; its alpha is replaced at both
    // ends.
    const ::Color current = Ref<SpriteRenderer>(sprite)->color;
    return Color(sprite, WithAlpha(current, from), WithAlpha(current, to), duration, easingType,
                 std::move(callback));
}

std::shared_ptr<Task> Animate::Color(SpriteRenderer* sprite, ::Color to, float duration,
                                     Easing::Type easingType, Mode mode, Callback callback) {
    const ::Color current = Ref<SpriteRenderer>(sprite)->color;
    // The Speed length comes from the red, green and blue change alone, while the tween itself
    // carries alpha to its new value as well.
    return Color(sprite, current, to, LengthOf(RgbDistance(current, to), duration, mode), easingType,
                 std::move(callback));
}

std::shared_ptr<Task> Animate::Color(SpriteRenderer* sprite, ::Color from, ::Color to, float duration,
                                     Easing::Type easingType, Callback callback) {
    const Ref<SpriteRenderer> target(sprite);
    // Writes the whole colour, alpha included, so it competes with any fade running on the same
    // sprite.
    return Run(ColorAnimationRoutine(
        from, to, duration, easingType, [target](::Color c) { target->color = c; }, std::move(callback)));
}

std::shared_ptr<Task> Animate::SpriteAlpha(SpriteRenderer* sprite, float from, float to, float duration,
                                           Easing::Type easingType, Callback callback) {
    const Ref<SpriteRenderer> target(sprite);
    // Reads the sprite's colour again at each write and replaces only its alpha, so unlike Opacity
    // it leaves room for another change of tint during the fade. A tween that writes the whole
    // colour would still overwrite the alpha.
    return Run(FloatAnimationRoutine(
        from, to, duration, easingType, [target](float a) { target->color = WithAlpha(target->color, a); },
        std::move(callback)));
}

std::shared_ptr<Task> Animate::OrtographicSize(Camera* camera, float from, float to, float duration,
                                               Easing::Type easingType, Callback callback) {
    // Changes only the camera's orthographicSize; its position and projection are left as they
    // are.
    const Ref<Camera> target(camera);
    return Run(FloatAnimationRoutine(
        from, to, duration, easingType, [target](float size) { target->orthographicSize = size; },
        std::move(callback)));
}

std::shared_ptr<Task> Animate::OrtographicSize(Camera* camera, float to, float duration,
                                               Easing::Type easingType, Callback callback) {
    // The starting size is read at the call, so a zoom begun during another one continues from the
    // size reached so far.
    return OrtographicSize(camera, Ref<Camera>(camera)->orthographicSize, to, duration, easingType,
                           std::move(callback));
}

// --- Materials and renderers ---

Animate::MaterialTarget Animate::MaterialTarget::Of(Renderer* renderer) {
    // Asks the renderer for its material at every use instead of keeping one, so if the renderer's
    // material is replaced during a tween, later writes go to the new one.
    const Ref<Renderer> owner(renderer);
    return {[owner] { return Ref<::Material>(owner->material()).Get(); }};
}

// Bound to this one material for the whole tween, whichever renderers use it.
Animate::MaterialTarget Animate::MaterialTarget::Of(::Material* material) {
    const Ref<::Material> target(material);
    return {[target] { return target.Get(); }};
}

std::shared_ptr<Task> Animate::MaterialColor(MaterialTarget target, const std::string& property, ::Color from,
                                             ::Color to, float duration, Easing::Type easingType,
                                             Callback callback) {
    // The property name is captured by value: the parameter is a reference, and the caller's
    // string may be gone by the time the first later step runs.
    return Run(ColorAnimationRoutine(
        from, to, duration, easingType,
        [target, property](::Color c) { target.get()->SetColor(property, c); }, std::move(callback)));
}

std::shared_ptr<Task> Animate::MaterialFloat(MaterialTarget target, const std::string& property, float from,
                                             float to, float duration, Easing::Type easingType,
                                             Callback callback) {
    // Both ends are given by the caller; unlike the tweens that default their start, this one does
    // not read the property's current value.
    return Run(FloatAnimationRoutine(
        from, to, duration, easingType, [target, property](float v) { target.get()->SetFloat(property, v); },
        std::move(callback)));
}

std::shared_ptr<Task> Animate::MaterialInt(MaterialTarget target, const std::string& property, int from,
                                           int to, float duration, Easing::Type easingType,
                                           Callback callback) {
    return Run(FloatAnimationRoutine(
        static_cast<float>(from), static_cast<float>(to), duration, easingType,
        [target, property](float v) { target.get()->SetInt(property, static_cast<int>(v)); },
        std::move(callback)));
}

std::shared_ptr<Task> Animate::Opacity(Renderer* renderer, float from, float to, float duration,
                                       Easing::Type easingType, Callback callback) {
    const MaterialTarget target = MaterialTarget::Of(renderer);
    // Red, green and blue are fixed from the material in use at the call. If the renderer changes
    // material during the fade, the new one receives these old colour values.
    const ::Color current = target.get()->color;
    return Run(ColorAnimationRoutine(
        WithAlpha(current, from), WithAlpha(current, to), duration, easingType,
        [target](::Color c) { target.get()->color = c; }, std::move(callback)));
}

std::shared_ptr<Task> Animate::Opacity(Renderer* renderer, float to, float duration, Easing::Type easingType,
                                       Callback callback) {
    // Takes only the alpha here; the overload it forwards to reads the colour again for the other
    // channels.
    const float current = MaterialTarget::Of(renderer).get()->color.a;
    return Opacity(renderer, current, to, duration, easingType, std::move(callback));
}

std::shared_ptr<Task> Animate::BlendShape(SkinnedMeshRenderer* renderer, int blendShape, float from, float to,
                                          float duration, Easing::Type easingType, Callback callback) {
    // The index is captured along with the Ref, so one renderer can have several shapes animated
    // at once, provided each tween uses a different index.
    const Ref<SkinnedMeshRenderer> target(renderer);
    return Run(FloatAnimationRoutine(
        from, to, duration, easingType,
        [target, blendShape](float weight) { target->SetBlendShapeWeight(blendShape, weight); },
        std::move(callback)));
}

std::shared_ptr<Task> Animate::BlendShape(SkinnedMeshRenderer* renderer, int blendShape, float to,
                                          float duration, Easing::Type easingType, Callback callback) {
    // Starts from the weight the shape has now, so a movement that was cut short can be taken back
    // without a jump.
    const float current = Ref<SkinnedMeshRenderer>(renderer)->GetBlendShapeWeight(blendShape);
    return BlendShape(renderer, blendShape, current, to, duration, easingType, std::move(callback));
}

// --- Audio and effects ---

std::shared_ptr<Task> Animate::Volume(AudioSource* source, float to, float duration, Easing::Type easingType,
                                      Mode mode, Callback callback) {
    // In Speed mode the size of the change sets the time, in either direction: from 1 down to 0.4
    // at speed 0.3 takes 2 seconds.
    const float current = Ref<AudioSource>(source)->volume();
    return Volume(source, current, to, LengthOf(std::fabs(to - current), duration, mode), easingType,
                  std::move(callback));
}

std::shared_ptr<Task> Animate::Volume(AudioSource* source, float from, float to, float duration,
                                      Easing::Type easingType, Callback callback) {
    // The source's volume is set at every step, but playback is neither started nor stopped; do
    // that from the callback if a fade-out should end the sound.
    const Ref<AudioSource> target(source);
    return Run(FloatAnimationRoutine(
        from, to, duration, easingType, [target](float v) { target->SetVolume(v); }, std::move(callback)));
}

std::shared_ptr<Task> Animate::Volume(AudioMixerGroup* group, const std::string& property, float to,
                                      float duration, Easing::Type easingType, Mode mode, Callback callback) {
    // GetFloat delivers the value through its second argument; the start is 0 unless it writes
    // something there.
    float current = 0.0f;
    Ref<AudioMixerGroup>(group)->audioMixer->GetFloat(property, current);
    // The mode is passed on unresolved, because the overload below does the conversion. Applying
    // LengthOf here too would divide by the speed twice.
    return Volume(group, property, current, to, duration, easingType, mode, std::move(callback));
}

std::shared_ptr<Task> Animate::Volume(AudioMixerGroup* group, const std::string& property, float from,
                                      float to, float duration, Easing::Type easingType, Mode mode,
                                      Callback callback) {
    // Unlike the other overloads with both ends given, this one takes a mode. The distance is
    // measured in the mixer property's own units, so a speed must be given in those units per
    // second.
    const Ref<AudioMixerGroup> target(group);
    return Run(FloatAnimationRoutine(
        from, to, LengthOf(std::fabs(to - from), duration, mode), easingType,
        [target, property](float v) { target->audioMixer->SetFloat(property, v); }, std::move(callback)));
}

std::shared_ptr<Task> Animate::Saturation(PostProcessVolume* volume, float to, float duration,
                                          Easing::Type easingType, Callback callback) {
    // The grading is fetched from the volume again for each write, so no reference to it has to
    // stay valid between steps.
    const Ref<PostProcessVolume> target(volume);
    const float current = target->GetColorGrading().saturation;
    return Run(FloatAnimationRoutine(
        current, to, duration, easingType, [target](float v) { target->GetColorGrading().saturation = v; },
        std::move(callback)));
}

std::shared_ptr<Task> Animate::Opacity(TextMesh* text, float to, float duration, Easing::Type easingType,
                                       Mode mode, Callback callback) {
    // Measures only the alpha change, so the text's tint has no effect on how long a Speed fade
    // lasts.
    const float current = Ref<TextMesh>(text)->color.a;
    return Opacity(text, current, to, LengthOf(std::fabs(to - current), duration, mode), easingType,
                   std::move(callback));
}

std::shared_ptr<Task> Animate::Opacity(TextMesh* text, float from, float to, float duration,
                                       Easing::Type easingType, Callback callback) {
    const Ref<TextMesh> target(text);
    // The tint is fixed at the call, as in the sprite version, so recolouring the text during the
    // fade does not last past the next step.
    const ::Color current = target->color;
    return Run(ColorAnimationRoutine(
        WithAlpha(current, from), WithAlpha(current, to), duration, easingType,
        [target](::Color c) { target->color = c; }, std::move(callback)));
}

// --- Building blocks ---

Routine Animate::FloatAnimationRoutine(float from, float to, float duration, Easing::Type easingType,
                                       std::function<void(float)> result, Callback callback) {
    // ValueRoutine is a template private to this source file; this and the two routines below are
    // its entry points for code outside it. The caller gets an unstarted value routine to run
    // itself, without the task that Run would create.
    return ValueRoutine<float>(from, to, duration, easingType, std::move(result), std::move(callback));
}

Routine Animate::VectorAnimationRoutine(Vector3 from, Vector3 to, float duration, Easing::Type easingType,
                                        std::function<void(Vector3)> result, Callback callback) {
    // One eased progress value drives all three components, so the vector travels along a straight
    // line, even when the easing overshoots.
    return ValueRoutine<Vector3>(from, to, duration, easingType, std::move(result), std::move(callback));
}

Routine Animate::ColorAnimationRoutine(::Color from, ::Color to, float duration, Easing::Type easingType,
                                       std::function<void(::Color)> result, Callback callback) {
    // Blends alpha together with the other channels, which is what lets the Opacity tweens use it
    // with ends that differ only in alpha.
    return ValueRoutine<::Color>(from, to, duration, easingType, std::move(result), std::move(callback));
}

Routine Animate::RotateAroundRoutine(Ref<::Transform> tr, float amount, Vector3 axis, float duration,
                                     Easing::Type /*easingType*/) {
    // Kept for the whole turn: each step is computed from this rotation instead of from the
    // previous step, so rounding errors do not build up. Other rotations applied to the transform
    // meanwhile are overwritten.
    const Quaternion from = tr->rotation();
    // Turned by an angle about the axis rather than interpolated between two rotations, so turns of
    // more than half a circle go the way they were asked to.
    float t = 0.0f;
    while (t < duration) {
        // The turn is multiplied on the left of the starting rotation, so the axis is taken in
        // world space and not in the object's own. For an amount of 540, the angle is 270 at half
        // time.
        tr->SetRotation(Quaternion::AngleAxis(amount * (t / duration), axis) * from);
        co_await WaitForFixedUpdate{};
        t += Time::fixedDeltaTime;
    }
    // Completes the turn exactly, since the last pass of the loop falls short of the full amount;
    // with a duration of zero this is the only write.
    tr->SetRotation(Quaternion::AngleAxis(amount, axis) * from);
}

}  // namespace Vek::Tween
