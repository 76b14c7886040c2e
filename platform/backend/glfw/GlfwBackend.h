// The desktop game: a GLFW window with an OpenGL ES 3 context, the shared renderer drawing the phone
// screen letterboxed into it, and the mouse as the primary pointer.
#pragma once

#include <functional>
#include <string>

// How the window runs.
struct WindowOptions {
    // Window size in screen units (a portrait phone shape by default).
    int width = 405;
    int height = 878;
    std::string title = "Pinband";
    // Frames to run before closing by itself; negative runs until the window is closed. When set, every
    // frame steps one frame of the game's target frame rate (1/60 s unless it set one) of game time, so the
    // result does not depend on the machine's speed.
    int frames = -1;
    // PNG file to save the last frame to: the last of the counted frames, or the frame drawn when the
    // window was asked to close.
    std::string screenshot;
    // Asked every frame; true brings the window forward (restored, raised, focused where the window
    // manager lets it, else flagged for attention).
    std::function<bool()> showRequested;
};

class GlfwBackend {
  public:
    // What Run returns when no window or GL context could be made (nothing ran).
    static constexpr int kNoWindow = -1;

    // True when a display is there to open a window on (DISPLAY or WAYLAND_DISPLAY is set).
    static bool DisplayAvailable();
    // Opens the window and runs the frame loop at the game's target frame rate (Application, 60 when it
    // sets none) until the window closes (or the frame count is reached); then runs Engine::Quit. Returns the
    // exit code: 0, 1 when the screenshot could not be saved, or kNoWindow.
    static int Run(const WindowOptions& options);
};
