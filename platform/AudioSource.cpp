/*
 * Tracks playback with two flags, playing_ and paused_, and keeps the volume within 0..1.
 * Disabling clears both flags, so a paused sound does not resume when the source is enabled again;
 * it starts anew only if playOnAwake is set and there is a clip.
 */
#include "platform/AudioSource.h"

#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"

REGISTER_COMPONENT(AudioSource);

void AudioSource::SetVolume(float value) {
    volume_ = Mathf::Clamp01(value);
}

void AudioSource::Play() {
    playing_ = true;
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = paused_ = false;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("clip", clip);
    v("outputAudioMixerGroup", outputAudioMixerGroup);
    v("volume", volume_);
    v("loop", loop);
    v("mute", mute);
    v("playOnAwake", playOnAwake);
    v("pitch", pitch);
    // The visitor writes volume_ directly, past the clamp in SetVolume.
    if (v.IsReading()) volume_ = Mathf::Clamp01(volume_);
}
