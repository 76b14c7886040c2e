// How the level flow shows an outcome. The end-of-level screens stand above the flow and set these while
// the program starts; one that is not set shows nothing.
#pragma once

struct OutcomeScreens {
    // Starts the passage to the win panel.
    static inline void (*showWon)() = nullptr;
    // Starts the passage to the lose panel.
    static inline void (*showLost)() = nullptr;
    // Takes the lose panel away and brings the in-game panel back, for a failed level played on.
    static inline void (*resumePlay)() = nullptr;
};
