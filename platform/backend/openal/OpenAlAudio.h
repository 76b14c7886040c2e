// Sound out through OpenAL: OpenAL Soft on the desktop, Emscripten's OpenAL over Web Audio in the browser
// (where the audio context starts on the page's first touch, click or key, as browsers require). Clips are
// read from the content's WAV files on first use and kept; a small pool of voices plays them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioService.h"

class OpenAlAudio : public AudioService {
  public:
    // Opens the default output device; null, with a warning logged, when there is none.
    static std::unique_ptr<OpenAlAudio> Open();
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    void Play(const void* player, const std::string& clip, float gain, float pitch, bool loop) override;
    void Stop(const void* player) override;

    // Voices playing now.
    int Playing() const;
    // Clips the output took and reported playing when started, since the output opened.
    int Started() const { return started_; }
#ifdef __EMSCRIPTEN__
    // The state of the page's audio context: "suspended" until the first touch, click or key, then
    // "running"; "none" before one is made.
    static const char* PageAudioState();
#endif

  private:
    OpenAlAudio() = default;
    // The buffer of a clip, loaded on first use; 0 for a clip that cannot be read (told once).
    unsigned Buffer(const std::string& clip);
    // A voice for the player: the one it had, else an idle one, else the one started longest ago.
    unsigned Voice(const void* player);

    void* device_ = nullptr;
    void* context_ = nullptr;
    std::map<std::string, unsigned> buffers_;
    std::vector<unsigned> voices_;
    std::map<const void*, unsigned> byPlayer_;
    size_t nextSteal_ = 0;
    int started_ = 0;
};
