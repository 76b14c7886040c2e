// The headless game: a deterministic frame loop stepped by the caller and a scripted primary pointer.
// Tests, the QA harness and the level tools all run on it.
#pragma once

#include "platform/core/Math.h"

class HeadlessBackend {
public:
    // Fixed real seconds per frame.
    static inline float frameSeconds = 1.0f / 60.0f;
    static void StepFrames(int frames);
    // Steps frames until at least `seconds` of scaled game time have passed or maxFrames ran; whether the
    // time was reached.
    static bool StepSeconds(double seconds, int maxFrames = 1000000);
    // Press in one frame, release in the next.
    static void Tap(Vector2 screenPixels);
    static void Press(Vector2 screenPixels);
    static void Release(Vector2 screenPixels);
};
