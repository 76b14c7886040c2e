// What the game asks of the device for the whole run: the frame rate to aim for and whether the screen
// may dim and sleep. The window backends read these; headless runs ignore them.
#pragma once

// Values of Application::sleepTimeout besides a number of seconds.
struct SleepTimeout {
    // The screen never dims or sleeps while the game runs.
    static constexpr int NeverSleep = -1;
    // The device's own setting.
    static constexpr int SystemSetting = -2;
};

struct Application {
    // Frames per second to aim for; -1 leaves it to the platform.
    static inline int targetFrameRate = -1;
    // Seconds of no input before the screen may sleep, or a SleepTimeout value.
    static inline int sleepTimeout = SleepTimeout::SystemSetting;
};
