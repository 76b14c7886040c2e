// The start-up gate of the first scene: loads the game scene as soon as the analytics SDK reports the end
// of its initialisation, and at the latest 4 seconds of game time after the gate's first frame.
#pragma once

#include "platform/core/Async.h"
#include "platform/core/Component.h"

class KelvoLoadChecker : public Behaviour {
  public:
    // The scene the gate opens.
    static inline const char* const GameSceneName = "Game";
    // Seconds of game time before the fallback opens the game scene.
    static constexpr float FallbackSeconds = 4.0f;

    // Subscribes LoadGame to the SDK's init-finished report and starts the fallback.
    void Start() override;
    // Waits FallbackSeconds, then loads the game scene if the scene it was started in is still active
    // (and is not the game scene). Not tied to the component: it outlives the first scene.
    static Async SafeDelayBeforeLoad();
    // The SDK's init-finished callback: loads the game scene, whatever the flags and the active scene.
    static void LoadGame(bool wasInit, bool consent);
};
