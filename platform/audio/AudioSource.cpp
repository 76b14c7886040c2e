/*
 * Keeps the playing and paused state of a sound and tells the installed audio service when to
 * start and stop it, using the source's own address as the player's identity.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioService.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(AudioSource);

void AudioSource::SetVolume(float value) {
    volume_ = Mathf::Clamp01(value);
}

float AudioSource::EffectiveGain() const {
    const AudioMixerGroup* group = outputAudioMixerGroup.TryGet();
    return volume_ * (group ? group->Gain() : 1.0f);
}

// The state changes even when nothing is sent, so a muted source still counts as playing. Gain and
// pitch are taken at this moment.
void AudioSource::Play() {
    playing_ = true;
    paused_ = false;
    if (!mute && !clip.empty()) AudioService::Current().Play(this, clip, EffectiveGain(), pitch, loop);
}

void AudioSource::Stop() {
    if (playing_) AudioService::Current().Stop(this);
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
    // Stored data bypasses SetVolume, so the range is enforced again here.
    if (v.IsReading()) volume_ = Mathf::Clamp01(volume_);
}
