// One-call tweens of UI elements: image colour, alpha and fill, text labels and canvas groups. They behave
// as the tweens of Animate do (fixed-step sampling, callback, then OnComplete and Finished).
//
//   AnimateUI::Opacity(panelGroup, 1.0f, 0.5f, Easing::Type::Linear, Mode::Time)
//       ->OnComplete.AddListener([this] { ShowButtons(); });
#pragma once

#include <memory>

#include "kit/Animate.h"
#include "kit/AnimationUIType.h"
#include "kit/Easing.h"
#include "kit/Mode.h"
#include "kit/Task.h"
#include "kit/TypeConversion.h"
#include "platform/core/Math.h"

class CanvasGroup;
class Image;
class Text;

namespace Vek::Tween::UI {

class AnimateUI {
  public:
    AnimateUI() = delete;

    // Image alpha from its current value; r, g, b stay as they are now.
    static std::shared_ptr<Task> Opacity(::Image* image, float to, float duration, Easing::Type easingType,
                                         Mode mode = Mode::Time, Callback callback = {});
    static std::shared_ptr<Task> Opacity(::Image* image, float from, float to, float duration,
                                         Easing::Type easingType, Callback callback = {});
    // Fill amount of an image.
    static std::shared_ptr<Task> Fill(::Image* image, float from, float to, float duration,
                                      Easing::Type easingType, Callback callback = {});
    static std::shared_ptr<Task> Fill(::Image* image, float to, float duration, Easing::Type easingType,
                                      Callback callback = {});
    // Kind Color: the whole colour (T must be Color). Kind Opacity: the alpha, r, g, b as they are now (T
    // must be float). Other kinds: null. A wrong T throws InvalidCastError.
    template <typename T>
    static std::shared_ptr<Task> Image(::Image* image, AnimationUIType::Image animType, const T& from,
                                       const T& to, float duration, Easing::Type easingType,
                                       Callback callback = {}) {
        switch (animType) {
            case AnimationUIType::Image::Color:
                return ImageColor(image, TypeConversion::Color(from), TypeConversion::Color(to), duration,
                                  easingType, std::move(callback));
            case AnimationUIType::Image::Opacity:
                return Opacity(image, TypeConversion::Float(from), TypeConversion::Float(to), duration,
                               easingType, std::move(callback));
            default:
                return nullptr;
        }
    }
    // The same from the image's current colour.
    template <typename T>
    static std::shared_ptr<Task> Image(::Image* image, AnimationUIType::Image animType, const T& to,
                                       float duration, Easing::Type easingType, Callback callback = {}) {
        switch (animType) {
            case AnimationUIType::Image::Color:
                return ImageColor(image, TypeConversion::Color(to), duration, easingType,
                                  std::move(callback));
            case AnimationUIType::Image::Opacity:
                return Opacity(image, TypeConversion::Float(to), duration, easingType, Mode::Time,
                               std::move(callback));
            default:
                return nullptr;
        }
    }

    // Counts a text label from one number to another, writing each value as a plain number.
    static std::shared_ptr<Task> FillPercentage(Text* text, float from, float to, float duration,
                                                Easing::Type easingType, Callback callback = {});
    // The same from the number the label shows now; a label that is not a number throws FormatError.
    static std::shared_ptr<Task> FillPercentage(Text* text, float to, float duration, Easing::Type easingType,
                                                Callback callback = {});
    // Colour alpha of a UI text label.
    static std::shared_ptr<Task> Opacity(Text* text, float to, float duration, Easing::Type easingType,
                                         Mode mode = Mode::Time, Callback callback = {});
    static std::shared_ptr<Task> Opacity(Text* text, float from, float to, float duration,
                                         Easing::Type easingType, Callback callback = {});
    // Alpha of a canvas group.
    static std::shared_ptr<Task> Opacity(CanvasGroup* group, float to, float duration,
                                         Easing::Type easingType, Mode mode = Mode::Time,
                                         Callback callback = {});
    static std::shared_ptr<Task> Opacity(CanvasGroup* group, float from, float to, float duration,
                                         Easing::Type easingType, Callback callback = {});

  private:
    static std::shared_ptr<Task> ImageColor(::Image* image, ::Color from, ::Color to, float duration,
                                            Easing::Type easingType, Callback callback);
    static std::shared_ptr<Task> ImageColor(::Image* image, ::Color to, float duration,
                                            Easing::Type easingType, Callback callback);
};

}  // namespace Vek::Tween::UI
