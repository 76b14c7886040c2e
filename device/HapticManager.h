// The switchboard of vibration feedback: gameplay calls the static operations by meaning, and each plays
// its pattern on the device's haptics only while haptics are switched on. The scene's switch button
// turns them on and off and the choice persists.
#pragma once

#include <vector>

#include "kit/SceneSingleton.h"
#include "platform/content/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class HapticManager : public Vek::SceneSingleton<HapticManager> {
  public:
    // Haptics on, for all code; false until a HapticManager has run its first frame.
    static inline bool haptic = false;

    // Show the switch on platforms other than the iPhone.
    bool allowOnAndroid = false;
    // The on/off switch.
    Ref<Button> button;
    // Element 0 shown while on, element 1 while off.
    std::vector<Ref<Sprite>> hapticSprites;
    // The switch's own image; found at the first frame.
    Ref<Image> hapticIcon;

    // One light pulse (undo, upgrade bought).
    static void Soft();
    // One pulse of the given strength (a band taken off the board).
    static void Single(float strength);
    // A steady vibration of the given strength for duration seconds.
    static void Continuous(float strength, float duration);
    // The success preset (level completed, skin unlocked).
    static void Success();
    // The failure preset (a refused tap, level failed).
    static void Failure();
    // The heavy-impact preset (a matched band's animation ends).
    static void Heavy();
    // Stops whatever is playing.
    static void StopAll();

    // Reads the stored setting, hides the switch where it is not offered and listens to it.
    void Start() override;
    // Turns haptics over, stores the choice at once and shows its picture; the switch's click listener.
    void SwapHaptic();

    void Fields(FieldVisitor& v) override;

  private:
    void ShowState();
};
