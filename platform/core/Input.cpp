/*
 * Buffers pointer and key events and turns them, once per frame, into the state the getters read.
 * The queueing calls only append; NewFrame clears the previous frame's edges, replays the queue in
 * arrival order and empties it, so what the getters report changes only in NewFrame or Reset. One
 * static state is shared by all of them.
 */
#include "platform/core/Input.h"

namespace {
struct Event {
    enum Kind { Down, Move, Up, KeyDown, KeyUp } kind;
    Vector2 position;
    KeyCode key = KeyCode::None;
};

struct InputState {
    std::vector<Event> queue;
    // Both edges can be set in one frame: a press and release queued together leave held false but
    // wentDown and wentUp true.
    bool held = false, wentDown = false, wentUp = false;
    Vector2 position;
    std::set<KeyCode> keysHeld, keysDown, keysUp;
};
InputState& I() {
    static InputState s;
    return s;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && I().wentDown; }
bool Input::GetMouseButton(int button) { return button == 0 && I().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && I().wentUp; }
Vector3 Input::mousePosition() { return {I().position.x, I().position.y, 0}; }
// Still 1 in the frame of the release, when held is already false.
int Input::touchCount() { return I().held || I().wentUp ? 1 : 0; }
bool Input::GetKeyDown(KeyCode key) { return I().keysDown.count(key) > 0; }
bool Input::GetKey(KeyCode key) { return I().keysHeld.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return I().keysUp.count(key) > 0; }

void Input::QueuePointerDown(Vector2 p) { I().queue.push_back({Event::Down, p}); }
void Input::QueuePointerMove(Vector2 p) { I().queue.push_back({Event::Move, p}); }
void Input::QueuePointerUp(Vector2 p) { I().queue.push_back({Event::Up, p}); }
void Input::QueueKey(KeyCode key, bool down) {
    I().queue.push_back({down ? Event::KeyDown : Event::KeyUp, {}, key});
}

void Input::NewFrame() {
    auto& s = I();
    s.wentDown = s.wentUp = false;
    s.keysDown.clear();
    s.keysUp.clear();
    for (const Event& e : s.queue) {
        switch (e.kind) {
            case Event::Down:
                s.position = e.position;
                // A second press while held moves the position but makes no new edge.
                if (!s.held) s.wentDown = true;
                s.held = true;
                break;
            case Event::Move: s.position = e.position; break;
            case Event::Up:
                s.position = e.position;
                if (s.held) s.wentUp = true;
                s.held = false;
                break;
            case Event::KeyDown:
                if (!s.keysHeld.count(e.key)) s.keysDown.insert(e.key);
                s.keysHeld.insert(e.key);
                break;
            case Event::KeyUp:
                // erase returns 0 for a key that was not held, so a stray release reports nothing.
                if (s.keysHeld.erase(e.key)) s.keysUp.insert(e.key);
                break;
        }
    }
    s.queue.clear();
}

void Input::Reset() { I() = InputState(); }
