#include "platform/backend/glfw/GlfwBackend.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/backend/gl/GlApi.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/gl/PhoneLayout.h"
#include "platform/backend/gl/PointerRouter.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/services/DevicePlatform.h"

namespace {
// Frame length when the game asks for no frame rate of its own.
constexpr double kDefaultFrameSeconds = 1.0 / 60.0;
// Longest real step, so a stall (a dragged window, a debugger) does not jump the game ahead.
constexpr float kMaxStep = 0.1f;
// Tries at opening the window, and the pause before the second (longer before each later one).
constexpr int kWindowAttempts = 3;
constexpr std::chrono::milliseconds kWindowRetryPause{250};

// Length of one frame: the game's target frame rate where it set one. The screen sleep setting
// (Application::sleepTimeout) has no desktop counterpart: a desktop screen saver follows the user's own
// input, so the window leaves it alone.
double FrameSeconds() {
    return Application::targetFrameRate > 0 ? 1.0 / Application::targetFrameRate : kDefaultFrameSeconds;
}

struct Session {
    GLFWwindow* window = nullptr;
    PhoneLayout layout;
    PointerRouter pointer;
};

void UpdateLayout(Session& s) {
    int fw = 0, fh = 0, ww = 0, wh = 0;
    glfwGetFramebufferSize(s.window, &fw, &fh);
    glfwGetWindowSize(s.window, &ww, &wh);
    float ratio = ww > 0 ? static_cast<float>(fw) / static_cast<float>(ww) : 1.0f;
    s.layout = PhoneLayout::Fit(fw, fh, ratio);
    s.pointer.SetLayout(s.layout);
    if (s.layout.width > 0 && s.layout.height > 0) {
        Screen::width = s.layout.width;
        Screen::height = s.layout.height;
        Screen::dpi = 160.0f * ratio;
    }
}

Vector2 Cursor(Session& s) {
    double x = 0, y = 0;
    glfwGetCursorPos(s.window, &x, &y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

void OnMouseButton(GLFWwindow* w, int button, int action, int /*mods*/) {
    auto& s = *static_cast<Session*>(glfwGetWindowUserPointer(w));
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    if (action == GLFW_PRESS) s.pointer.MouseDown(Cursor(s));
    if (action == GLFW_RELEASE) s.pointer.MouseUp(Cursor(s));
}

void OnCursorMove(GLFWwindow* w, double x, double y) {
    auto& s = *static_cast<Session*>(glfwGetWindowUserPointer(w));
    s.pointer.MouseMove({static_cast<float>(x), static_cast<float>(y)});
}

KeyCode KeyOf(int key) {
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - GLFW_KEY_A));
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - GLFW_KEY_0));
    switch (key) {
        case GLFW_KEY_SPACE:
            return KeyCode::Space;
        case GLFW_KEY_ENTER:
            return KeyCode::Return;
        case GLFW_KEY_ESCAPE:
            return KeyCode::Escape;
        case GLFW_KEY_BACKSPACE:
            return KeyCode::Backspace;
        case GLFW_KEY_TAB:
            return KeyCode::Tab;
        case GLFW_KEY_LEFT:
            return KeyCode::LeftArrow;
        case GLFW_KEY_RIGHT:
            return KeyCode::RightArrow;
        case GLFW_KEY_UP:
            return KeyCode::UpArrow;
        case GLFW_KEY_DOWN:
            return KeyCode::DownArrow;
        default:
            return KeyCode::None;
    }
}

void OnKey(GLFWwindow* /*w*/, int key, int /*scancode*/, int action, int /*mods*/) {
    if (action == GLFW_REPEAT) return;
    KeyCode k = KeyOf(key);
    if (k != KeyCode::None) Input::QueueKey(k, action == GLFW_PRESS);
}

void OnFocus(GLFWwindow* /*w*/, int focused) {
    Engine::SendApplicationFocus(focused == GLFW_TRUE);
}

void ShowWindow(GLFWwindow* window) {
    if (glfwGetWindowAttrib(window, GLFW_ICONIFIED)) glfwRestoreWindow(window);
    glfwShowWindow(window);
    glfwFocusWindow(window);
    // Window managers that refuse to hand over the focus show this instead.
    glfwRequestWindowAttention(window);
}

void OnError(int code, const char* text) {
    Debug::LogWarning("GLFW error " + std::to_string(code) + ": " + (text ? text : ""));
}

// What GLFW said about its last error, in brackets, or nothing.
std::string LastGlfwError() {
    const char* text = nullptr;
    glfwGetError(&text);
    return text && *text ? std::string(" (") + text + ")" : std::string();
}

// Starts GLFW and opens the window; nullptr (GLFW stopped again, the reason in `why`) when either fails.
GLFWwindow* OpenWindow(const WindowOptions& options, std::string& why) {
    if (!glfwInit()) {
        why = "cannot start GLFW" + LastGlfwError();
        return nullptr;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    int width = std::max(options.width, 64), height = std::max(options.height, 64);
    // Keep the window on the screen: shrink it, keeping its shape, to the monitor's work area.
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
        int mx = 0, my = 0, mw = 0, mh = 0;
        glfwGetMonitorWorkarea(monitor, &mx, &my, &mw, &mh);
        if (mw > 0 && mh > 0) {
            float k = std::min({1.0f, 0.95f * static_cast<float>(mw) / static_cast<float>(width),
                                0.95f * static_cast<float>(mh) / static_cast<float>(height)});
            width = static_cast<int>(static_cast<float>(width) * k);
            height = static_cast<int>(static_cast<float>(height) * k);
        }
    }
    // Smooth edges on the thin bands where the driver offers multisampling; a plain window otherwise.
    glfwWindowHint(GLFW_SAMPLES, 4);
    GLFWwindow* window = glfwCreateWindow(width, height, options.title.c_str(), nullptr, nullptr);
    if (!window) {
        glfwWindowHint(GLFW_SAMPLES, 0);
        window = glfwCreateWindow(width, height, options.title.c_str(), nullptr, nullptr);
    }
    if (!window) {
        why = "cannot open a window with OpenGL ES 3" + LastGlfwError();
        glfwTerminate();
    }
    return window;
}
}  // namespace

bool GlfwBackend::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int GlfwBackend::Run(const WindowOptions& options) {
    glfwSetErrorCallback(OnError);
    Session session;
    // A busy machine's display server can refuse a window for a moment; a few spaced tries, then give up.
    for (int attempt = 1;; ++attempt) {
        std::string why;
        session.window = OpenWindow(options, why);
        if (session.window) break;
        if (attempt == kWindowAttempts) {
            Debug::LogWarning("No window: " + why + "; gave up after " + std::to_string(attempt) + " tries.");
            return kNoWindow;
        }
        Debug::LogWarning("No window yet: " + why + "; trying again (" + std::to_string(attempt) + " of " +
                          std::to_string(kWindowAttempts) + ").");
        std::this_thread::sleep_for(kWindowRetryPause * attempt);
    }
    glfwMakeContextCurrent(session.window);
    glfwSwapInterval(1);
    GlRenderer renderer;
    if (!renderer.Init()) {
        renderer.Shutdown();
        glfwDestroyWindow(session.window);
        glfwTerminate();
        return kNoWindow;
    }
    RunningPlatform::current = DevicePlatform::Desktop;
    Debug::Log(std::string("Window open: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    glfwSetWindowUserPointer(session.window, &session);
    glfwSetMouseButtonCallback(session.window, OnMouseButton);
    glfwSetCursorPosCallback(session.window, OnCursorMove);
    glfwSetKeyCallback(session.window, OnKey);
    glfwSetWindowFocusCallback(session.window, OnFocus);
    Engine::SetRenderHook([&] { renderer.Render(session.layout); });

    int code = 0;
    bool fixedSteps = options.frames >= 0;
    auto clock = std::chrono::steady_clock::now;
    auto last = clock();
    auto nextFrame = last;
    for (int frame = 0; !glfwWindowShouldClose(session.window); ++frame) {
        if (fixedSteps && frame >= options.frames) break;
        glfwPollEvents();
        if (options.showRequested && options.showRequested()) ShowWindow(session.window);
        UpdateLayout(session);
        // The game's frame rate is read every frame: it sets it while its first scene wakes.
        const double frameSeconds = FrameSeconds();
        auto now = clock();
        float dt = fixedSteps ? static_cast<float>(frameSeconds)
                              : std::min(std::chrono::duration<float>(now - last).count(), kMaxStep);
        last = now;
        Engine::Step(dt);
        // The picture to keep: the last of a counted run, or the one drawn as the window was asked to close.
        bool lastFrame = fixedSteps ? frame + 1 == options.frames : glfwWindowShouldClose(session.window);
        if (lastFrame && !options.screenshot.empty() && !renderer.SaveScreenshot(options.screenshot))
            code = 1;
        glfwSwapBuffers(session.window);
        // Swapping waits for the display where it can; where it does not (a virtual display, vsync off) the
        // frame ends well before its time and the clock paces it. A frame that ran late starts the count
        // anew.
        const auto frameLength = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(frameSeconds));
        auto ended = clock();
        nextFrame += frameLength;
        if (ended + std::chrono::milliseconds(2) < nextFrame) {
            if (!fixedSteps) std::this_thread::sleep_until(nextFrame);
        } else if (ended > nextFrame + frameLength) {
            nextFrame = ended;
        }
    }
    Engine::Quit();
    Engine::SetRenderHook(nullptr);
    renderer.Shutdown();
    glfwDestroyWindow(session.window);
    glfwTerminate();
    return code;
}
