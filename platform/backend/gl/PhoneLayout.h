// The portrait phone screen (9:19.5) fitted into a framebuffer of any shape: centred, as large as fits,
// with bars on the sides or above and below. The game draws into that viewport at the framebuffer's full
// resolution, so it stays crisp at any device pixel ratio.
#pragma once

#include "platform/core/Math.h"

struct PhoneLayout {
    // Width over height of the phone screen.
    static constexpr float kAspect = 9.0f / 19.5f;

    // The viewport in framebuffer pixels, origin bottom-left.
    int x = 0, y = 0, width = 0, height = 0;
    // Framebuffer size the layout was made for.
    int framebufferWidth = 0, framebufferHeight = 0;
    // Framebuffer pixels per window unit (the device pixel ratio).
    float pixelRatio = 1.0f;

    // Fits the phone screen into a framebuffer of pixelRatio framebuffer pixels per window unit.
    static PhoneLayout Fit(int framebufferWidth, int framebufferHeight, float pixelRatio = 1.0f);
    // A window point (window units, origin top-left, y down) in game screen pixels (origin bottom-left
    // of the viewport, y up).
    Vector2 WindowToScreen(Vector2 windowPoint) const;
    // Whether a game screen point lies on the viewport.
    bool Contains(Vector2 screenPoint) const;
};
