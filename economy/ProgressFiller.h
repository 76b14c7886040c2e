// A progress bar and text filled towards a value over lerpDuration, shown as a percentage ("50%") or as a
// count ("3/10"); each fill starts where the last one ended and fires OnProgressFillFinished at its end.
#pragma once

#include <cstdint>

#include "kit/SceneSingleton.h"
#include "platform/core/Routine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

class ProgressFiller : public Vek::SceneSingleton<ProgressFiller> {
  public:
    enum class DisplayType { Percentage = 0, Absolute = 1 };

    // Seconds of one fill.
    float lerpDuration = 0.0f;
    // The widget's panel, for fading.
    Ref<CanvasGroup> canvasGroup;
    // The widget has a text, written as displayType says.
    bool hasText = false;
    Ref<Text> displayText;
    DisplayType displayType = DisplayType::Percentage;
    // The widget has a bar; its fill amount is where every fill starts.
    bool hasProgressBar = false;
    Ref<Image> progressBar;
    // Fired at the end of every fill.
    UIEvent OnProgressFillFinished;

    // The count shown at the end of the last absolute fill.
    int32_t previousAbsoluteValue = 0;
    // The whole percentage shown at the end of the last percentage fill.
    float previousPercentageValue = 0.0f;

    // Starts a fill towards newValue out of maxValue (which must not be 0).
    void UpdateProgress(int32_t newValue, int32_t maxValue);
    // A fill towards 0 out of maxValue.
    void ResetProgress(int32_t maxValue);
    // Fades the panel to alpha over 0.5 seconds.
    void ChangeAlphaValue(float alpha);
    // The fill itself, in fixed steps.
    Routine FillerCoroutine(int32_t newValue, int32_t maxValue);

    void Fields(FieldVisitor& v) override;

  private:
    void WriteAbsolute(int32_t value, int32_t maxValue);
    void WritePercentage(float value);
};
