/*
 * Controls another program's window over an Xlib connection when the build has the XTest
 * extension; otherwise stub methods take its place and opening fails. Open makes the connection,
 * FindWindow stores the window handle, and the later calls read both from the shared State. The
 * connection is not checked after that, so a successful Open has to come first.
 */
#include "tests/desktop/XDriver.h"

#ifdef PINBAND_HAS_XTEST
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

namespace {
void Pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Bit position and width of a colour mask, to pull 8-bit channels out of a visual's pixels.
struct Channel {
    // A 5-bit mask of 0xF800 gives shift 11 and bits 5. A zero mask leaves both at 0, since the
    // first loop also stops on an empty mask.
    int shift = 0, bits = 0;
    explicit Channel(unsigned long mask) {
        while (mask && !(mask & 1)) mask >>= 1, ++shift;
        while (mask & 1) mask >>= 1, ++bits;
    }
    uint8_t Of(unsigned long pixel) const {
        if (bits == 0) return 0;
        unsigned long v = (pixel >> shift) & ((1ul << bits) - 1);
        // Wide channels drop their low bits and narrow ones are stretched: 10-bit 1023 >> 2 is
        // 255, and 5-bit 16 becomes 16 * 255 / 31 = 131. The return for zero bits above keeps the
        // divisor from being 0.
        return static_cast<uint8_t>(bits >= 8 ? v >> (bits - 8) : v * 255 / ((1ul << bits) - 1));
    }
};
}  // namespace

struct XDriver::State {
    Display* display = nullptr;
    Window window = 0;
};

XDriver::XDriver() : s_(new State) {}

XDriver::~XDriver() {
    if (s_->display) XCloseDisplay(s_->display);
    delete s_;
}

bool XDriver::Open() {
    s_->display = XOpenDisplay(nullptr);
    if (!s_->display) {
        error_ = "no X display";
        return false;
    }
    int event = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(s_->display, &event, &errorBase, &major, &minor)) {
        error_ = "the X display has no test extension";
        return false;
    }
    return true;
}

bool XDriver::FindWindow(const std::string& title) {
    // Searches depth first from the root, testing a window before its children and stopping at the
    // first match. A window with the right title that is not viewable is passed over, but its
    // children are still searched.
    std::function<Window(Window)> search = [&](Window w) -> Window {
        char* name = nullptr;
        if (XFetchName(s_->display, w, &name) && name) {
            bool match = title == name;
            XFree(name);
            XWindowAttributes a;
            if (match && XGetWindowAttributes(s_->display, w, &a) && a.map_state == IsViewable) return w;
        }
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(s_->display, w, &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i) found = search(children[i]);
            if (children) XFree(children);
        }
        return found;
    };
    s_->window = search(DefaultRootWindow(s_->display));
    if (s_->window) return true;
    error_ = "no window titled \"" + title + "\" is shown";
    return false;
}

int XDriver::width() const {
    XWindowAttributes a;
    return s_->window && XGetWindowAttributes(s_->display, s_->window, &a) ? a.width : 0;
}

int XDriver::height() const {
    XWindowAttributes a;
    return s_->window && XGetWindowAttributes(s_->display, s_->window, &a) ? a.height : 0;
}

WindowPicture XDriver::Grab() {
    WindowPicture pic;
    XWindowAttributes a;
    if (!s_->window || !XGetWindowAttributes(s_->display, s_->window, &a)) return pic;
    XImage* image = XGetImage(s_->display, s_->window, 0, 0, static_cast<unsigned>(a.width),
                              static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (!image) return pic;
    Channel r(image->red_mask), g(image->green_mask), b(image->blue_mask);
    pic.width = a.width;
    pic.height = a.height;
    pic.rgb.resize(static_cast<size_t>(a.width) * static_cast<size_t>(a.height) * 3);
    size_t i = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            pic.rgb[i++] = r.Of(p);
            pic.rgb[i++] = g.Of(p);
            pic.rgb[i++] = b.Of(p);
        }
    XDestroyImage(image);
    return pic;
}

void XDriver::Click(int x, int y) {
    if (!s_->window) return;
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(s_->display, s_->window, DefaultRootWindow(s_->display), x, y, &rootX, &rootY,
                          &child);
    // XTest moves the pointer in root coordinates, hence the translation above. The last argument
    // is a delay, and CurrentTime is 0, so the event goes out at once.
    XTestFakeMotionEvent(s_->display, DefaultScreen(s_->display), rootX, rootY, CurrentTime);
    XSync(s_->display, False);
    // XSync waits for the X server, not for the program under test. The pauses give that program
    // time to see the move before the press, and the button held for 90 ms.
    Pause(40);
    XTestFakeButtonEvent(s_->display, 1, True, CurrentTime);
    XSync(s_->display, False);
    Pause(90);
    XTestFakeButtonEvent(s_->display, 1, False, CurrentTime);
    XSync(s_->display, False);
}

void XDriver::RequestClose() {
    if (!s_->window) return;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = s_->window;
    e.xclient.message_type = XInternAtom(s_->display, "WM_PROTOCOLS", False);
    // Format 32 means the data is read as longs: the protocol atom first, then a timestamp. With
    // NoEventMask the server sends the event to the client that created the window, whichever
    // events it has selected.
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(s_->display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(s_->display, s_->window, False, NoEventMask, &e);
    XSync(s_->display, False);
}

void XDriver::FocusNothing() {
    XSetInputFocus(s_->display, None, RevertToNone, CurrentTime);
    XSync(s_->display, False);
}

bool XDriver::Focused() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(s_->display, &focus, &revert);
    // The focus may sit on a child of the window; climb to the top.
    for (Window w = focus; w != 0 && w != PointerRoot && s_->window != 0;) {
        if (w == s_->window) return true;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(s_->display, w, &root, &parent, &children, &count)) break;
        if (children) XFree(children);
        // A window directly under the root has nothing further to climb to, so 0 ends the loop.
        // With the focus on a direct child of the found window, the first pass steps to the parent
        // and the second returns true.
        w = parent == root ? 0 : parent;
    }
    return false;
}

bool WindowPicture::Save(const std::string& path) const {
    return !rgb.empty() && stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

#else  // no test extension in this build: a driver that never opens

struct XDriver::State {};
XDriver::XDriver() : s_(new State) {}
XDriver::~XDriver() {
    delete s_;
}
bool XDriver::Open() {
    error_ = "built without the X test extension";
    return false;
}
bool XDriver::FindWindow(const std::string&) {
    return false;
}
int XDriver::width() const {
    return 0;
}
int XDriver::height() const {
    return 0;
}
WindowPicture XDriver::Grab() {
    return {};
}
void XDriver::Click(int, int) {}
void XDriver::RequestClose() {}
void XDriver::FocusNothing() {}
bool XDriver::Focused() {
    return false;
}
bool WindowPicture::Save(const std::string&) const {
    return false;
}

#endif

// Both builds share this. Coordinates are not checked, so x has to be below width and y below
// height: at width 360, (2, 1) reads from byte (360 + 2) * 3 = 1086.
uint32_t WindowPicture::At(int x, int y) const {
    const uint8_t* p =
        &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
    return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}
