// The headless engine as the level tools, the QA harness and tests drive it: whole frames of a fixed
// length and taps of the primary pointer, with nothing drawn.
#pragma once

#include "platform/core/Math.h"

class HeadlessPlay {
  public:
    // Real seconds of every frame.
    static float FrameSeconds();
    static void SetFrameSeconds(float seconds);
    static void StepFrames(int frames);
    // Steps frames until at least `seconds` of scaled game time have passed or maxFrames ran; whether the
    // time was reached.
    static bool StepSeconds(double seconds, int maxFrames = 1000000);
    // Press in one frame, release in the next (screen pixels, origin bottom-left).
    static void Tap(Vector2 screenPixels);
};
