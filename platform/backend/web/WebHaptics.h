// Haptics of the browser game through the vibration API, where the browser has one (most phones); a
// browser without it plays nothing. Amplitude maps to pulse length, since the API has no strength.
#pragma once

#include "platform/services/HapticsService.h"

class WebHaptics : public HapticsService {
  public:
    void PlayEmphasis(float amplitude, float frequency) override;
    void PlayConstant(float amplitude, float frequency, float duration) override;
    void PlayPreset(HapticPreset preset) override;
    void Stop() override;
};
