/*
 * Mouse and touch handlers map window points to game pixels and funnel presses through Press and
 * Release, where pressed_ lets an up be queued only after a down, while touchId_ shuts the mouse
 * out as long as a finger is followed.
 */
#include "platform/backend/gl/PointerRouter.h"

#include "platform/core/Input.h"

void PointerRouter::Press(Vector2 s) {
    if (pressed_ || !layout_.Contains(s)) return;
    pressed_ = true;
    Input::QueuePointerDown(s);
}

void PointerRouter::Release(Vector2 s) {
    if (!pressed_) return;
    pressed_ = false;
    Input::QueuePointerUp(s);
}

void PointerRouter::MouseDown(Vector2 w) {
    if (touchId_ < 0) Press(layout_.WindowToScreen(w));
}

void PointerRouter::MouseMove(Vector2 w) {
    if (touchId_ < 0) Input::QueuePointerMove(layout_.WindowToScreen(w));
}

void PointerRouter::MouseUp(Vector2 w) {
    if (touchId_ < 0) Release(layout_.WindowToScreen(w));
}

void PointerRouter::TouchStart(long id, Vector2 w) {
    // A held mouse button also blocks a new finger, so two sources never share one press.
    if (touchId_ >= 0 || pressed_) return;
    Vector2 s = layout_.WindowToScreen(w);
    if (!layout_.Contains(s)) return;
    touchId_ = id;
    Press(s);
}

void PointerRouter::TouchMove(long id, Vector2 w) {
    if (id == touchId_) Input::QueuePointerMove(layout_.WindowToScreen(w));
}

void PointerRouter::TouchEnd(long id, Vector2 w) {
    if (id != touchId_) return;
    touchId_ = -1;
    Release(layout_.WindowToScreen(w));
}
