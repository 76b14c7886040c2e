// Frame timing, written by the engine at the start of every frame and read by everything else.
#pragma once

struct Time {
    // Seconds of the last frame, multiplied by timeScale.
    static inline float deltaTime = 0.0f;
    // Seconds of the last frame, real time.
    static inline float unscaledDeltaTime = 0.0f;
    // Length of one fixed step in scaled time.
    static inline float fixedDeltaTime = 0.02f;
    // Multiplies the passage of game time; 0 pauses it.
    static inline float timeScale = 1.0f;
    // Scaled seconds since start, at the start of this frame.
    static inline double time = 0.0;
    static inline double unscaledTime = 0.0;
    // Scaled time of the current fixed step.
    static inline double fixedTime = 0.0;
    // Frames begun so far.
    static inline int frameCount = 0;
    // A long frame advances game time by this much at most.
    static inline float maximumDeltaTime = 0.3333333f;
    // True while FixedUpdate callbacks run.
    static inline bool inFixedTimeStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        fixedDeltaTime = 0.02f;
        timeScale = 1.0f;
        time = unscaledTime = fixedTime = 0.0;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};
