// Drives a real window on the X display the way a person at the screen would: finds it by its title, looks
// at what it shows and moves and clicks the mouse through the X server's test extension, so the input
// reaches the program through its own window event handling.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture of a window, top row first.
struct WindowPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // three bytes a pixel
    // Pixel at x, y from the top left, as 0xRRGGBB.
    uint32_t At(int x, int y) const;
    // Saves it as PNG; false when it cannot be written.
    bool Save(const std::string& path) const;
};

class XDriver {
  public:
    XDriver();
    ~XDriver();
    XDriver(const XDriver&) = delete;
    XDriver& operator=(const XDriver&) = delete;

    // Connects to $DISPLAY; false (with the reason in error()) when there is no display or it has no test
    // extension.
    bool Open();
    const std::string& error() const { return error_; }

    // Looks for a shown top-level window with this title and remembers it; false (with the reason in
    // error()) while there is none. Callers wait for it by asking again.
    bool FindWindow(const std::string& title);
    // The found window's size in pixels.
    int width() const;
    int height() const;
    // What the window shows now.
    WindowPicture Grab();
    // Moves the mouse to a point of the window (pixels from its top left), presses the left button, holds it
    // briefly as a finger would, and releases it there.
    void Click(int x, int y);
    // Asks the window to close, as the window manager's close button does.
    void RequestClose();
    // Takes the keyboard focus away from every window, as a click on another program would.
    void FocusNothing();
    // Whether the found window (or one inside it) holds the keyboard focus.
    bool Focused();

  private:
    struct State;
    State* s_;
    std::string error_;
};
