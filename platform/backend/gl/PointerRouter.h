// Turns a window's mouse and touch events into the game's primary pointer: positions mapped through the
// phone layout into game screen pixels (y up), a press on the bars beside the game screen ignored (and its
// release with it), the first finger down followed until it lifts while other fingers and the mouse are
// ignored. Shared by the desktop and browser backends.
#pragma once

#include "platform/backend/gl/PhoneLayout.h"
#include "platform/core/Math.h"

class PointerRouter {
  public:
    // The layout that window points are mapped through; set it each frame before routing events.
    void SetLayout(const PhoneLayout& layout) { layout_ = layout; }
    const PhoneLayout& layout() const { return layout_; }

    // Mouse button 0 and mouse moves, in window units from the top left.
    void MouseDown(Vector2 window);
    void MouseMove(Vector2 window);
    void MouseUp(Vector2 window);
    // Touches by the browser's touch identifier.
    void TouchStart(long id, Vector2 window);
    void TouchMove(long id, Vector2 window);
    // A lifted or cancelled touch.
    void TouchEnd(long id, Vector2 window);

    // A press that started on the game screen has not been released yet.
    bool pressed() const { return pressed_; }

  private:
    void Press(Vector2 screen);
    void Release(Vector2 screen);
    PhoneLayout layout_;
    bool pressed_ = false;
    long touchId_ = -1;  // the touch that is the primary pointer, -1 for none
};
