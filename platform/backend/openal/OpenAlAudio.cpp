/*
 * Plays clips through a fixed pool of OpenAL sources, called voices, that the players share. Play
 * looks up or loads the clip's buffer, picks a voice for the player, then stops, sets up and
 * restarts that voice. Buffers are cached by clip name until the destructor, while byPlayer_
 * remembers which voice each player last used, so that Stop and a repeated Play reach the right
 * one. Open is the only way to get an instance, and it hands one out only with a current context
 * and a full set of voices.
 */
#include "platform/backend/openal/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/audio/WavClip.h"
#include "platform/core/Log.h"

#ifdef __EMSCRIPTEN__
// 0 no context, 1 suspended, 2 running, 3 closed (Emscripten's OpenAL keeps its Web Audio context on AL).
// clang-format off
EM_JS(int, PinbandAudioContextState, (), {
    if (typeof AL === "undefined" || !AL.currentCtx) return 0;
    const state = AL.currentCtx.audioCtx.state;
    return state === "running" ? 2 : state === "suspended" ? 1 : 3;
});
// clang-format on
#endif

namespace {
// Sounds that may overlap: a match's burst over the taps around it.
constexpr int Voices = 16;

ALCdevice* Device(void* d) {
    return static_cast<ALCdevice*>(d);
}
ALCcontext* Context(void* c) {
    return static_cast<ALCcontext*>(c);
}

ALenum Format(const WavClip& clip) {
    if (clip.channels == 1) return clip.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return clip.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}
}  // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Debug::LogWarning("Audio: no sound output device; the game stays silent.");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Debug::LogWarning("Audio: the sound output could not be started; the game stays silent.");
        return nullptr;
    }
    // From here the object owns the device and context, so a later early return releases both
    // through the destructor.
    std::unique_ptr<OpenAlAudio> audio(new OpenAlAudio());
    audio->device_ = device;
    audio->context_ = context;
    audio->voices_.resize(Voices);
    alGenSources(Voices, audio->voices_.data());
    if (alGetError() != AL_NO_ERROR) {
        // No source names were made, so the list is emptied to keep the destructor from stopping
        // and deleting zeros.
        audio->voices_.clear();
        Debug::LogWarning("Audio: no voices could be made; the game stays silent.");
        return nullptr;
    }
    const char* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    Debug::Log(std::string("Audio: playing on ") + (name ? name : "the default output") + ".");
    return audio;
}

OpenAlAudio::~OpenAlAudio() {
    // Voices go before buffers because OpenAL refuses to delete a buffer still attached to a
    // source; the context must also stop being current before it is destroyed.
    if (!voices_.empty()) {
        for (unsigned voice : voices_) alSourceStop(voice);
        alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
    }
    for (const auto& [clip, buffer] : buffers_)
        if (buffer) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(Context(context_));
    if (device_) alcCloseDevice(Device(device_));
}

unsigned OpenAlAudio::Buffer(const std::string& clip) {
    if (auto it = buffers_.find(clip); it != buffers_.end()) return it->second;
    unsigned buffer = 0;
    WavClip wav;
    std::string error;
    if (!WavClip::Load(clip, wav, error)) {
        Debug::LogWarning("Audio: " + error);
    } else {
        alGenBuffers(1, &buffer);
        alBufferData(buffer, Format(wav), wav.data.data(), static_cast<ALsizei>(wav.data.size()),
                     wav.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            buffer = 0;
            Debug::LogWarning("Audio: the sound " + clip + " could not be loaded into the output.");
        }
    }
    // A failure is stored too, as 0, so a bad clip is read and warned about once and later calls
    // return at the lookup.
    buffers_[clip] = buffer;
    return buffer;
}

unsigned OpenAlAudio::Voice(const void* player) {
    // A player keeps its voice even while it sounds, so a new clip from the same player cuts off
    // its previous one.
    if (auto it = byPlayer_.find(player); it != byPlayer_.end()) return it->second;
    unsigned chosen = 0;
    for (unsigned voice : voices_) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            chosen = voice;
            break;
        }
    }
    // OpenAL never names a source 0, so 0 means that all voices are busy. They are then taken in
    // turn: with 16 voices the first steal takes index 0 and the seventeenth takes index 0 again.
    if (!chosen) chosen = voices_[nextSteal_++ % voices_.size()];
    // The voice's former player is forgotten; otherwise its Stop would silence the new owner's
    // sound.
    std::erase_if(byPlayer_, [chosen](const auto& entry) { return entry.second == chosen; });
    byPlayer_[player] = chosen;
    return chosen;
}

void OpenAlAudio::Play(const void* player, const std::string& clip, float gain, float pitch, bool loop) {
    const unsigned buffer = Buffer(clip);
    // Returning before a voice is picked means a clip that cannot be loaded neither interrupts the
    // player's current sound nor steals a voice.
    if (!buffer) return;
    const unsigned voice = Voice(player);
    // OpenAL rejects a change of buffer on a playing source, so the stop has to come first.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
    alSourcef(voice, AL_PITCH, std::clamp(pitch, 0.5f, 2.0f));
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(voice);
    // alSourcePlay returns nothing, so the state is read back and only a voice that really plays
    // is counted.
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) ++started_;
}

void OpenAlAudio::Stop(const void* player) {
    auto it = byPlayer_.find(player);
    // A player that never played, was stopped already or lost its voice to another has no entry,
    // and the call does nothing.
    if (it == byPlayer_.end()) return;
    alSourceStop(it->second);
    byPlayer_.erase(it);
}

int OpenAlAudio::Playing() const {
    int playing = 0;
    for (unsigned voice : voices_) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) ++playing;
    }
    return playing;
}

#ifdef __EMSCRIPTEN__
// The results are string literals, so the pointer stays valid and the caller frees nothing.
const char* OpenAlAudio::PageAudioState() {
    switch (PinbandAudioContextState()) {
        case 1:
            return "suspended";
        case 2:
            return "running";
        case 3:
            return "closed";
        default:
            return "none";
    }
}
#endif
