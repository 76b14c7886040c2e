// A post-processing volume: full-screen effects applied while the camera is inside it (or everywhere for a
// global volume). Only the colour-grading override is modelled; its saturation runs from -100 (grey) over
// 0 (unchanged) to 100.
#pragma once

#include "platform/core/Component.h"

class PostProcessVolume : public Behaviour {
  public:
    // The colour-correction override of the volume's profile.
    struct ColorGrading {
        bool enabled = true;
        // -100..100, 0 leaves the colours as they are.
        float saturation = 0.0f;
        float contrast = 0.0f;
        float postExposure = 0.0f;
        void Fields(FieldVisitor& v);
    };

    bool isGlobal = true;
    // How much of the volume applies, 0..1.
    float weight = 1.0f;
    float priority = 0.0f;
    // Whether the profile carries a colour-grading override.
    bool hasColorGrading = false;
    ColorGrading colorGrading;

    // The override, or null when the profile has none.
    ColorGrading* TryGetColorGrading() { return hasColorGrading ? &colorGrading : nullptr; }
    // The override; throws NullReferenceError when the profile has none.
    ColorGrading& GetColorGrading();

    void Fields(FieldVisitor& v) override;
};
