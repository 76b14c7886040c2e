/*
 * Holds the single installed audio service and the implementation that records calls instead of
 * making sound.
 */
#include "platform/audio/AudioService.h"

namespace {
// A static inside the function is built on first use, so callers don't depend on initialisation
// order between source files.
std::unique_ptr<AudioService>& Installed() {
    static std::unique_ptr<AudioService> service;
    return service;
}
}  // namespace

std::unique_ptr<AudioService> AudioService::Install(std::unique_ptr<AudioService> service) {
    std::unique_ptr<AudioService> previous = std::move(Installed());
    Installed() = std::move(service);
    return previous;
}

AudioService& AudioService::Current() {
    if (!Installed()) Installed() = std::make_unique<RecordingAudio>();
    return *Installed();
}

void RecordingAudio::Play(const void*, const std::string& clip, float gain, float pitch, bool loop) {
    played.push_back({clip, gain, pitch, loop});
}

void RecordingAudio::Stop(const void*) {
    ++stops;
}
