/*
 * Animates a bar and a text from their last values to a new share of a maximum. UpdateProgress
 * starts a coroutine that blends both in fixed steps, writes the exact end values and then fires
 * the finished event. The bar's start is read from the image, while the text starts from the value
 * stored at the end of the previous fill.
 */
#include "economy/ProgressFiller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/NumberFormatter.h"
#include "kit/AnimateUI.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(ProgressFiller);

void ProgressFiller::UpdateProgress(int32_t newValue, int32_t maxValue) {
    StartCoroutine(FillerCoroutine(newValue, maxValue));
}

void ProgressFiller::ResetProgress(int32_t maxValue) {
    UpdateProgress(0, maxValue);
}

void ProgressFiller::ChangeAlphaValue(float alpha) {
    if (canvasGroup)
        Vek::Tween::UI::AnimateUI::Opacity(canvasGroup.Get(), alpha, 0.5f, Vek::Tween::Easing::Type::Linear,
                                           Vek::Tween::Mode::Time);
}

void ProgressFiller::WriteAbsolute(int32_t value, int32_t maxValue) {
    if (displayText) displayText->text = std::to_string(value) + "/" + std::to_string(maxValue);
}

void ProgressFiller::WritePercentage(float value) {
    if (displayText) displayText->text = NumberFormatter::DefaultFloatText(value) + "%";
}

Routine ProgressFiller::FillerCoroutine(int32_t newValue, int32_t maxValue) {
    // Both counts are converted first, as an integer division would give 0 for 3 out of 10 instead
    // of 0.3.
    const float share = static_cast<float>(newValue) / static_cast<float>(maxValue);
    const float f0 = progressBar ? progressBar->fillAmount() : 0.0f;
    // A lerpDuration of 0 skips the loop, and only the end values are written.
    for (float t = 0.0f; t < lerpDuration; t += Time::fixedDeltaTime) {
        const float k = std::clamp(t / lerpDuration, 0.0f, 1.0f);
        if (hasProgressBar && progressBar) progressBar->SetFillAmount(f0 + k * (share - f0));
        if (hasText && displayType == DisplayType::Absolute) {
            const float value = static_cast<float>(previousAbsoluteValue) +
                                k * static_cast<float>(newValue - previousAbsoluteValue);
            // Halfway from 2 to 7 the value is 4.5, which the default rounding mode turns into the
            // even 4.
            WriteAbsolute(static_cast<int32_t>(std::nearbyint(value)), maxValue);
        }
        if (hasText && displayType == DisplayType::Percentage)
            WritePercentage(
                std::nearbyint(previousPercentageValue + k * (share * 100.0f - previousPercentageValue)));
        co_await WaitForFixedUpdate{};
    }
    // The last step has k below 1, so the exact share is set here.
    if (hasProgressBar && progressBar) progressBar->SetFillAmount(share);
    if (hasText && displayType == DisplayType::Absolute) {
        previousAbsoluteValue = newValue;
        WriteAbsolute(newValue, maxValue);
    }
    if (hasText && displayType == DisplayType::Percentage) {
        // Kept as shown, rounded, so the next count starts from the number the player last saw: 1
        // of 3 is stored as 33.
        previousPercentageValue = std::nearbyint(share * 100.0f);
        WritePercentage(previousPercentageValue);
    }
    OnProgressFillFinished.Invoke();
}

void ProgressFiller::Fields(FieldVisitor& v) {
    SceneSingleton::Fields(v);
    v("lerpDuration", lerpDuration);
    v("canvasGroup", canvasGroup);
    v("hasText", hasText);
    v("displayText", displayText);
    v("displayType", displayType);
    v("hasProgressBar", hasProgressBar);
    v("progressBar", progressBar);
    v("OnProgressFillFinished", OnProgressFillFinished);
}
