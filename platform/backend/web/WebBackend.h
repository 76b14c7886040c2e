// The browser game: a WebGL2 context on the page's canvas, the shared renderer drawing the phone screen
// letterboxed into it at the device pixel ratio, mouse and the first touch as the primary pointer, and one
// frame per animation frame of the browser.
//
// It also answers the page's built-in queries (WebPageHook): layout() (the canvas and the phone screen in
// CSS pixels) and benchFrames(n, render) (n frames of 1/60 s stepped at once, each timed in milliseconds,
// drawn and finished on the GPU when render is true).
#pragma once

#include "platform/core/Math.h"

class WebBackend {
  public:
    // Creates the context, publishes the page hook and hands the frame loop to the browser; does not return
    // on success. Returns 1 when no WebGL2 context could be made.
    static int Run();
    // A game screen point (pixels, origin bottom-left of the phone screen, y up) in the canvas's CSS pixels
    // (origin top-left, y down), where the page's pointer events land. The point itself before Run.
    static Vector2 ScreenToPage(Vector2 screen);
};
