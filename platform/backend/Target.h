// What every target of the game provides. A program takes its target from ProgramTarget() and calls,
// in order: Configure (its command line), InstallServices (the log sinks, settings store, haptics,
// analytics sink, web requests and content folder that game code reaches through the engine layer; before
// any scene loads), then either plays the QA script that Script() names or calls Run.
//
// The headless target (headless/HeadlessTarget.h) is the model. The desktop target (glfw/DesktopTarget.h)
// takes its command line and frames, opening a window where there is a display; the browser target
// (web/WebTarget.h) hands its frames to the page.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

// Where a driver outside the program (the browser page and its tests) reads and drives the game.
struct DriverChannel {
    using Query = std::function<Json(const Json& args)>;
    // Offers a named query to the driver; empty on targets without one.
    std::function<void(const std::string& name, Query query)> addQuery;
    // A game screen point (pixels, origin bottom-left, y up) in the driver's coordinates.
    std::function<Vector2(Vector2)> screenToView;
};

class Target {
  public:
    virtual ~Target() = default;
    // Reads the command line; false when it is not understood (the usage is then on standard error).
    virtual bool Configure(int argc, char** argv) = 0;
    // False when the program must stop before any scene (another copy owns its data); the reason is on
    // the log, and main exits with kExitCannotRun.
    virtual bool InstallServices() = 0;
    // The QA script to play instead of running frames: a file, "-" for standard input, empty for none.
    virtual std::string Script() const = 0;
    virtual DriverChannel Driver() const = 0;
    // Loads the first scene and runs frames until the target ends them; returns the exit code.
    virtual int Run() = 0;
};

// Exit code of a program that stopped because InstallServices said so.
inline constexpr int kExitCannotRun = 3;

// The target this program was built for (the window front-end defines it).
std::unique_ptr<Target> ProgramTarget();
