#include "platform/backend/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/backend/gl/GlApi.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/gl/PhoneLayout.h"
#include "platform/backend/gl/PointerRouter.h"
#include "platform/backend/web/WebPageHook.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/services/DevicePlatform.h"

namespace {
constexpr const char* kCanvas = "#canvas";
// Longest step, so a background tab coming back does not jump the game ahead.
constexpr double kMaxStep = 0.1;

struct Session {
    GlRenderer renderer;
    PhoneLayout layout;
    PointerRouter pointer;
    double lastMs = 0;
};
Session* session = nullptr;

// The canvas's drawing buffer follows its CSS size times the device pixel ratio, so it stays crisp.
void UpdateLayout(Session& s) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.5);
    int width = std::max(1, static_cast<int>(cssWidth * ratio + 0.5));
    int height = std::max(1, static_cast<int>(cssHeight * ratio + 0.5));
    int current = 0, currentHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &current, &currentHeight);
    if (current != width || currentHeight != height)
        emscripten_set_canvas_element_size(kCanvas, width, height);
    s.layout = PhoneLayout::Fit(width, height, static_cast<float>(ratio));
    s.pointer.SetLayout(s.layout);
    if (s.layout.width > 0 && s.layout.height > 0) {
        Screen::width = s.layout.width;
        Screen::height = s.layout.height;
        Screen::dpi = 160.0f * static_cast<float>(ratio);
    }
}

// The canvas's top-left corner in the page's client coordinates (mouse-ups are caught on the document,
// whose own coordinates differ from the canvas's).
// clang-format off
EM_JS(void, pinband_canvas_origin, (double* x, double* y), {
    var r = Module["canvas"].getBoundingClientRect();
    HEAPF64[x >> 3] = r.left;
    HEAPF64[y >> 3] = r.top;
});
// clang-format on

// A page point (client coordinates) in the canvas's CSS pixels.
Vector2 OnCanvas(long clientX, long clientY) {
    double left = 0, top = 0;
    pinband_canvas_origin(&left, &top);
    return {static_cast<float>(static_cast<double>(clientX) - left),
            static_cast<float>(static_cast<double>(clientY) - top)};
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    Vector2 p = OnCanvas(e->clientX, e->clientY);
    PointerRouter& pointer = session->pointer;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) pointer.MouseDown(p);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) pointer.MouseUp(p);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) pointer.MouseMove(p);
    return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    PointerRouter& pointer = session->pointer;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        Vector2 p = OnCanvas(t.clientX, t.clientY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) pointer.TouchStart(t.identifier, p);
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) pointer.TouchMove(t.identifier, p);
        if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL)
            pointer.TouchEnd(t.identifier, p);
    }
    return EM_TRUE;  // no emulated mouse events, no scrolling or zooming of the page
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*) {
    Engine::SendApplicationFocus(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    Engine::SendApplicationFocus(!e->hidden);
    return EM_FALSE;
}

const char* BeforeUnload(int, const void*, void*) {
    Engine::Quit();
    Debug::FlushAll();
    return nullptr;  // no "leave this page?" question
}

void Render() {
    session->renderer.Render(session->layout);
}

// The canvas and the phone screen on it, in CSS pixels.
Json Layout(const Json&) {
    Session& s = *session;
    UpdateLayout(s);
    const PhoneLayout& l = s.layout;
    const float ratio = l.pixelRatio;
    Vector2 topLeft = WebBackend::ScreenToPage({0.0f, static_cast<float>(l.height)});
    return {{"canvasWidth", static_cast<float>(l.framebufferWidth) / ratio},
            {"canvasHeight", static_cast<float>(l.framebufferHeight) / ratio},
            {"pixelRatio", ratio},
            {"screen",
             {{"x", topLeft.x},
              {"y", topLeft.y},
              {"width", static_cast<float>(l.width) / ratio},
              {"height", static_cast<float>(l.height) / ratio},
              {"pixelWidth", l.width},
              {"pixelHeight", l.height}}}};
}

// Steps frames back to back and times each: the whole engine frame, with the drawing finished on the GPU
// when asked (WebGL queues its commands, so without the finish only their recording would count).
Json BenchFrames(const Json& args) {
    const int frames = args.size() > 0 ? args[0].get<int>() : 0;
    const bool render = args.size() > 1 ? args[1].get<bool>() : true;
    if (frames < 1 || frames > 100000) throw std::invalid_argument("frames must be 1 to 100000");
    UpdateLayout(*session);
    if (!render) Engine::SetRenderHook(nullptr);
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double start = emscripten_get_now();
        Engine::Step(1.0f / 60.0f);
        Debug::FlushAll();
        if (render) glFinish();
        ms.push_back(emscripten_get_now() - start);
    }
    Engine::SetRenderHook(Render);
    session->lastMs = 0;  // the browser's next frame is not one long step
    return {{"frames", frames}, {"render", render}, {"ms", ms}};
}

void Frame() {
    Session& s = *session;
    UpdateLayout(s);
    double now = emscripten_get_now();
    double dt = s.lastMs > 0 ? std::min((now - s.lastMs) / 1000.0, kMaxStep) : 1.0 / 60.0;
    s.lastMs = now;
    Engine::Step(static_cast<float>(dt));
    // The frame's log lines reach the console in one call.
    Debug::FlushAll();
}
}  // namespace

Vector2 WebBackend::ScreenToPage(Vector2 p) {
    if (!session) return p;
    const PhoneLayout& l = session->layout;
    const float fx = p.x + static_cast<float>(l.x);
    const float fy = p.y + static_cast<float>(l.y);
    return {fx / l.pixelRatio, (static_cast<float>(l.framebufferHeight) - fy) / l.pixelRatio};
}

int WebBackend::Run() {
    RunningPlatform::current = DevicePlatform::Web;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.antialias = EM_TRUE;
    attrs.preserveDrawingBuffer = EM_TRUE;  // page screenshots read the last frame
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context <= 0) {
        Debug::LogError("This browser cannot make a WebGL2 context.");
        return 1;
    }
    emscripten_webgl_make_context_current(context);
    session = new Session();  // lives as long as the page
    if (!session->renderer.Init()) return 1;
    Debug::Log(std::string("WebGL ready: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    UpdateLayout(*session);

    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnFocus);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
    emscripten_set_beforeunload_callback(nullptr, BeforeUnload);

    Engine::SetRenderHook(Render);
    WebPageHook::Add("layout", Layout);
    WebPageHook::Add("benchFrames", BenchFrames);
    WebPageHook::Publish();
    // One frame per animation frame of the browser; main's stack is kept unwound, the loop goes on.
    emscripten_set_main_loop(Frame, 0, true);
    return 0;
}
