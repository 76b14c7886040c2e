// A sound player as data: which clip, how loud, whether it plays. Headless plays nothing but keeps the
// state; an audio backend reads it.
#pragma once

#include <string>

#include "platform/AudioMixerGroup.h"
#include "platform/Component.h"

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
