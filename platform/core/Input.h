// Pointer and key input. The primary pointer is mouse button 0 or the first touch; positions are in
// screen pixels with y up. Backends queue events between frames; each frame sees the events queued
// before it began.
#pragma once

#include <set>
#include <vector>

#include "platform/core/Math.h"

enum class KeyCode {
    None, Space, Return, Escape, Backspace, Tab,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    LeftArrow, RightArrow, UpArrow, DownArrow, Mouse0
};

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static int touchCount();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Backends: queue what the device reported.
    static void QueuePointerDown(Vector2 position);
    static void QueuePointerMove(Vector2 position);
    static void QueuePointerUp(Vector2 position);
    static void QueueKey(KeyCode key, bool down);

    // Applies the queued events; the engine calls this at the start of every frame.
    static void NewFrame();
    static void Reset();
};

// The screen the game draws to, in pixels.
struct Screen {
    static inline int width = 1080;
    static inline int height = 2106;
    static inline float dpi = 160.0f;
};
