/*
 * Builds the tasks that fade, recolour, fill or count a UI element. An overload given only an end
 * value reads the start from the element at call time and hands both to a two-ended overload.
 * Where a mode is accepted, a speed becomes a length before that hand-over, so the two-ended
 * overloads deal in durations alone. These pick a float or colour routine of Animate, give it a
 * setter that writes to the element, and wrap it with Run. Labels also need their text parsed for
 * a start value and each new value printed.
 */
#include "kit/AnimateUI.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <cmath>
#include <string>
#include <string_view>

#include "platform/core/Errors.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Vek::Tween::UI {

namespace {

std::shared_ptr<Task> Run(Routine routine) {
    return Task::Create(std::move(routine), true, 0.0f);
}

// In speed mode the second argument is units per time, so a distance of 0.5 at speed 2 lasts 0.25.
// Callers pass an absolute distance, which keeps the length positive when a value falls.
float LengthOf(float distance, float durationOrSpeed, Mode mode) {
    return mode == Mode::Speed ? distance / durationOrSpeed : durationOrSpeed;
}

::Color WithAlpha(::Color c, float alpha) {
    c.a = alpha;
    return c;
}

// The shortest text that reads back as the same float ("12.5", "40", "0.33333334"). Written with the C
// library rather than to_chars, which the browser toolchain's library lacks for floats.
std::string PlainNumber(float value) {
    char sci[32], fixed[64];
    // Infinity and NaN leave early: their text has no exponent for the search below to find, and
    // NaN never compares equal to itself.
    if (!std::isfinite(value)) {
        std::snprintf(sci, sizeof sci, "%g", static_cast<double>(value));
        return sci;
    }
    // Tries one significant digit, then more, until the text reads back as the same float. For
    // 12.5 that gives 1e+01, 1.2e+01 and then 1.25e+01, so it stops at three. Nine digits are
    // enough for every finite float, so that count needs no test.
    int digits = 1;
    for (; digits < 9; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(sci, nullptr) == value) break;
    }
    // Printed again because a loop that runs out leaves the eight-digit text in the buffer while
    // digits is already nine.
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
    const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
    // The exponent shifts the decimal point: 12.5 has three digits and exponent 1, which leaves
    // one decimal. For 40 the count would be -1, so it is held at 0.
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), static_cast<double>(value));
    // The shorter of the two forms, the plain one on a tie; "1e+01" style keeps its sign and two digits.
    std::string scientific = sci;
    if (digits == 1) scientific.erase(1, scientific[1] == '.' ? 1 : 0);
    // 10000 ties with 1e+04 at five characters and stays plain, while 100000 is longer than 1e+05
    // and becomes scientific.
    return std::strlen(fixed) <= scientific.size() ? std::string(fixed) : scientific;
}

// A label's number: optional surrounding blanks and sign, decimal digits, nothing else.
float ParseNumber(const std::string& text) {
    std::string_view digits(text);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!digits.empty() && blank(digits.front())) digits.remove_prefix(1);
    while (!digits.empty() && blank(digits.back())) digits.remove_suffix(1);
    // Only one plus sign is dropped here; a second one is still at the front afterwards and is
    // refused below.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    const std::string number(digits);
    // These checks refuse what strtof would accept by itself: hexadecimal digits, and a blank left
    // after the sign, as in "+ 5". An exponent passes, so text written by PlainNumber such as
    // 1e+05 can be read again.
    const bool plainDecimal = !number.empty() && number.find_first_of("xX \t") == std::string::npos &&
                              number.front() != '+';
    char* end = nullptr;
    const float value = plainDecimal ? std::strtof(number.c_str(), &end) : 0.0f;
    // The whole text must be consumed, so "12%" fails at the percent sign. An empty or blank label
    // fails too instead of counting from 0.
    if (!plainDecimal || end != number.c_str() + number.size()) {
        throw FormatError("Input string was not in a correct format: \"" + text + "\" is not a number");
    }
    return value;
}

}  // namespace

std::shared_ptr<Task> AnimateUI::Opacity(::Image* image, float to, float duration, Easing::Type easingType,
                                         Mode mode, Callback callback) {
    const ::Color current = Ref<::Image>(image)->color;
    // Both ends share one reading of the colour, so only alpha differs between them. Going from
    // alpha 1 to 0.25 at speed 0.5 takes 0.75 / 0.5 = 1.5.
    return ImageColor(image, current, WithAlpha(current, to),
                      LengthOf(std::fabs(to - current.a), duration, mode), easingType, std::move(callback));
}

std::shared_ptr<Task> AnimateUI::Opacity(::Image* image, float from, float to, float duration,
                                         Easing::Type easingType, Callback callback) {
    const ::Color current = Ref<::Image>(image)->color;
    return ImageColor(image, WithAlpha(current, from), WithAlpha(current, to), duration, easingType,
                      std::move(callback));
}

std::shared_ptr<Task> AnimateUI::Fill(::Image* image, float from, float to, float duration,
                                      Easing::Type easingType, Callback callback) {
    const Ref<::Image> target(image);
    // The setter holds its own copy of target, so it does not depend on this function's locals.
    return Run(Animate::FloatAnimationRoutine(
        from, to, duration, easingType, [target](float amount) { target->SetFillAmount(amount); },
        std::move(callback)));
}

std::shared_ptr<Task> AnimateUI::Fill(::Image* image, float to, float duration, Easing::Type easingType,
                                      Callback callback) {
    return Fill(image, Ref<::Image>(image)->fillAmount(), to, duration, easingType, std::move(callback));
}

std::shared_ptr<Task> AnimateUI::ImageColor(::Image* image, ::Color from, ::Color to, float duration,
                                            Easing::Type easingType, Callback callback) {
    const Ref<::Image> target(image);
    // Each step assigns the whole colour, so a fade built on this also writes r, g and b as they
    // were at the call.
    return Run(Animate::ColorAnimationRoutine(
        from, to, duration, easingType, [target](::Color c) { target->color = c; }, std::move(callback)));
}

std::shared_ptr<Task> AnimateUI::ImageColor(::Image* image, ::Color to, float duration,
                                            Easing::Type easingType, Callback callback) {
    return ImageColor(image, Ref<::Image>(image)->color, to, duration, easingType, std::move(callback));
}

std::shared_ptr<Task> AnimateUI::FillPercentage(Text* text, float from, float to, float duration,
                                                Easing::Type easingType, Callback callback) {
    const Ref<Text> target(text);
    return Run(Animate::FloatAnimationRoutine(
        from, to, duration, easingType, [target](float value) { target->text = PlainNumber(value); },
        std::move(callback)));
}

std::shared_ptr<Task> AnimateUI::FillPercentage(Text* text, float to, float duration, Easing::Type easingType,
                                                Callback callback) {
    // The label is parsed before any task is created, so bad text throws straight to the caller.
    return FillPercentage(text, ParseNumber(Ref<Text>(text)->text), to, duration, easingType,
                          std::move(callback));
}

std::shared_ptr<Task> AnimateUI::Opacity(Text* text, float to, float duration, Easing::Type easingType,
                                         Mode mode, Callback callback) {
    const float current = Ref<Text>(text)->color.a;
    // Three floats ahead of the easing type select the two-ended overload, so this does not call
    // itself.
    return Opacity(text, current, to, LengthOf(std::fabs(to - current), duration, mode), easingType,
                   std::move(callback));
}

std::shared_ptr<Task> AnimateUI::Opacity(Text* text, float from, float to, float duration,
                                         Easing::Type easingType, Callback callback) {
    const Ref<Text> target(text);
    const ::Color current = target->color;
    return Run(Animate::ColorAnimationRoutine(
        WithAlpha(current, from), WithAlpha(current, to), duration, easingType,
        [target](::Color c) { target->color = c; }, std::move(callback)));
}

std::shared_ptr<Task> AnimateUI::Opacity(CanvasGroup* group, float to, float duration,
                                         Easing::Type easingType, Mode mode, Callback callback) {
    const float current = Ref<CanvasGroup>(group)->alpha();
    return Opacity(group, current, to, LengthOf(std::fabs(to - current), duration, mode), easingType,
                   std::move(callback));
}

std::shared_ptr<Task> AnimateUI::Opacity(CanvasGroup* group, float from, float to, float duration,
                                         Easing::Type easingType, Callback callback) {
    const Ref<CanvasGroup> target(group);
    // A group has a single alpha and no colour to preserve, so a float routine is enough.
    return Run(Animate::FloatAnimationRoutine(
        from, to, duration, easingType, [target](float alpha) { target->SetAlpha(alpha); },
        std::move(callback)));
}

}  // namespace Vek::Tween::UI
