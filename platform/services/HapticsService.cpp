/*
 * Keeps one process-wide haptics service and supplies two backends for it: one turns each call
 * into a record, the other into a log line. Current() fills an empty slot with a recorder, so
 * callers need no null check, and Install() swaps what the slot holds.
 */
#include "platform/services/HapticsService.h"

#include <sstream>

#include "platform/core/Log.h"

namespace {
std::unique_ptr<HapticsService>& Installed() {
    // Built on the first call, so code running during another source file's static initialisation
    // can already use it.
    static std::unique_ptr<HapticsService> service;
    return service;
}
}  // namespace

const char* HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Success:
            return "Success";
        case HapticPreset::Failure:
            return "Failure";
        case HapticPreset::HeavyImpact:
            return "HeavyImpact";
    }
    // Reached only by a value cast from outside the enum.
    return "Unknown";
}

std::unique_ptr<HapticsService> HapticsService::Install(std::unique_ptr<HapticsService> service) {
    // The old service is moved out first, because assigning over the slot would destroy it.
    // Installing null empties the slot, and the next Current() makes a new recorder.
    std::unique_ptr<HapticsService> previous = std::move(Installed());
    Installed() = std::move(service);
    return previous;
}

HapticsService& HapticsService::Current() {
    if (!Installed()) Installed() = std::make_unique<RecordingHaptics>();
    return *Installed();
}

void RecordingHaptics::PlayEmphasis(float amplitude, float frequency) {
    Played p;
    p.kind = Kind::Emphasis;
    p.amplitude = amplitude;
    p.frequency = frequency;
    played.push_back(p);
}

void RecordingHaptics::PlayConstant(float amplitude, float frequency, float duration) {
    Played p;
    p.kind = Kind::Constant;
    p.amplitude = amplitude;
    p.frequency = frequency;
    p.duration = duration;
    played.push_back(p);
}

void RecordingHaptics::PlayPreset(HapticPreset preset) {
    Played p;
    p.kind = Kind::Preset;
    p.preset = preset;
    played.push_back(p);
}

void RecordingHaptics::Stop() {
    Played p;
    p.kind = Kind::Stop;
    // A stop is one more entry and removes none: a pulse followed by a stop leaves two.
    played.push_back(p);
}

void LogHaptics::PlayEmphasis(float amplitude, float frequency) {
    std::ostringstream line;
    line << "Haptics: emphasis amplitude " << amplitude << " frequency " << frequency;
    Debug::Log(line.str());
}

void LogHaptics::PlayConstant(float amplitude, float frequency, float duration) {
    std::ostringstream line;
    line << "Haptics: constant amplitude " << amplitude << " frequency " << frequency << " for " << duration
         << " s";
    Debug::Log(line.str());
}

void LogHaptics::PlayPreset(HapticPreset preset) {
    Debug::Log(std::string("Haptics: preset ") + HapticPresetName(preset));
}

void LogHaptics::Stop() {
    Debug::Log("Haptics: stop");
}
