// The browser game: a WebGL2 context on the page's canvas, the shared renderer drawing the phone screen
// letterboxed into it at the device pixel ratio, mouse and the first touch as the primary pointer, and one
// frame per animation frame of the browser.
#pragma once

class WebBackend {
  public:
    // Creates the context and hands the frame loop to the browser; does not return on success. Returns 1
    // when no WebGL2 context could be made.
    static int Run();
};
