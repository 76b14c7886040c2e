// A sound player: which clip, how loud, whether it plays. Play hands the clip to the installed audio
// service at the source's volume times its mixer group's loudness (nothing when muted).
#pragma once

#include <string>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Component.h"

class AudioSource : public Behaviour {
  public:
    // Resource path of the sound.
    std::string clip;
    // Mixer group the sound is routed through, or none for the master output.
    Ref<AudioMixerGroup> outputAudioMixerGroup;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float pitch = 1.0f;

    // Loudness 0..1.
    float volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float value);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // The loudness the service is given: volume times the mixer group's gain.
    float EffectiveGain() const;
    // Started and neither stopped nor paused.
    bool isPlaying() const { return playing_ && !paused_; }

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

  private:
    float volume_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
};
