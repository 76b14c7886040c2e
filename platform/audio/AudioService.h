// The device's sound output: audio sources hand it the clip to start, at the loudness their volume and
// mixer group give, and stop it again. Game code reaches it only through AudioSource; the desktop and
// browser install an OpenAL output, tests and the headless game a RecordingAudio that keeps every call.
#pragma once

#include <memory>
#include <string>
#include <vector>

class AudioService {
  public:
    virtual ~AudioService() = default;
    // Starts a clip (a resource path such as "Sounds/Tap") for the given player; gain is 0..1.
    virtual void Play(const void* player, const std::string& clip, float gain, float pitch, bool loop) = 0;
    // Stops what that player started, if it still plays.
    virtual void Stop(const void* player) = 0;

    // Replaces the service and returns the previous one (null when none was installed yet).
    static std::unique_ptr<AudioService> Install(std::unique_ptr<AudioService> service);
    // The installed service; a recording one is installed on first use when none is.
    static AudioService& Current();
};

// Keeps every started clip in memory, for tests, the headless game and the QA harness.
class RecordingAudio : public AudioService {
  public:
    struct Played {
        std::string clip;
        float gain = 0;
        float pitch = 1;
        bool loop = false;
    };

    void Play(const void* player, const std::string& clip, float gain, float pitch, bool loop) override;
    void Stop(const void* player) override;

    // Every clip started, oldest first.
    std::vector<Played> played;
    // How many Stop calls were made.
    int stops = 0;
};
