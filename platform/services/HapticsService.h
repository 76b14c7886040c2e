// The device's haptics: emphasis pulses, constant vibrations, presets and stop. Game code reaches the
// installed service through HapticsService::Current(); tests install a RecordingHaptics and assert on what
// was played.
#pragma once

#include <memory>
#include <string>
#include <vector>

// The preset patterns the device offers.
enum class HapticPreset { Success, Failure, HeavyImpact };

// Text name of a preset ("Success", "Failure", "HeavyImpact").
const char* HapticPresetName(HapticPreset preset);

// A haptics backend. Amplitudes and frequencies are on a 0 to 1 scale; how a value above 1 feels is the
// backend's concern.
class HapticsService {
  public:
    virtual ~HapticsService() = default;
    // One short pulse.
    virtual void PlayEmphasis(float amplitude, float frequency) = 0;
    // A steady vibration for duration seconds.
    virtual void PlayConstant(float amplitude, float frequency, float duration) = 0;
    // One of the device's preset patterns.
    virtual void PlayPreset(HapticPreset preset) = 0;
    // Stops whatever is playing.
    virtual void Stop() = 0;

    // Replaces the service and returns the previous one (null when none was installed yet).
    static std::unique_ptr<HapticsService> Install(std::unique_ptr<HapticsService> service);
    // The installed service; a recording one is installed on first use when none is.
    static HapticsService& Current();
};

// Keeps every call in memory, for tests, the headless game and the QA harness.
class RecordingHaptics : public HapticsService {
  public:
    enum class Kind { Emphasis, Constant, Preset, Stop };
    // One call as it was made; fields that the kind does not use stay at their defaults.
    struct Played {
        Kind kind = Kind::Stop;
        float amplitude = 0;
        float frequency = 0;
        float duration = 0;
        HapticPreset preset = HapticPreset::Success;
        bool operator==(const Played&) const = default;
    };

    void PlayEmphasis(float amplitude, float frequency) override;
    void PlayConstant(float amplitude, float frequency, float duration) override;
    void PlayPreset(HapticPreset preset) override;
    void Stop() override;

    // Every call, oldest first.
    std::vector<Played> played;
};

// Writes one information line per call; the desktop game, which has nothing to vibrate.
class LogHaptics : public HapticsService {
  public:
    void PlayEmphasis(float amplitude, float frequency) override;
    void PlayConstant(float amplitude, float frequency, float duration) override;
    void PlayPreset(HapticPreset preset) override;
    void Stop() override;
};
