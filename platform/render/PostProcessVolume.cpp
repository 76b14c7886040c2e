/*
 * Lists the volume's settings for the field visitor and hands out its colour grading, which a flag
 * marks as present or absent.
 */
#include "platform/render/PostProcessVolume.h"

#include "platform/core/Errors.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(PostProcessVolume);

void PostProcessVolume::ColorGrading::Fields(FieldVisitor& v) {
    v("enabled", enabled);
    v("saturation", saturation);
    v("contrast", contrast);
    v("postExposure", postExposure);
}

PostProcessVolume::ColorGrading& PostProcessVolume::GetColorGrading() {
    // The struct exists even while the flag is off, so the flag has to be tested before handing it
    // out.
    if (!hasColorGrading)
        throw NullReferenceError("The post-processing profile has no colour grading override.");
    return colorGrading;
}

void PostProcessVolume::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("isGlobal", isGlobal);
    v("weight", weight);
    v("priority", priority);
    v("hasColorGrading", hasColorGrading);
    v("colorGrading", colorGrading);
}
