/*
 * Plays effects by meaning, gated by one static flag. Play finds the AudioSource through Source;
 * Start loads the stored flag and SwapSound flips and stores it, both ending in Apply, which
 * brings mixer, sources and label in line. The numeric values of GameSound index lastFrame_ and
 * drive Apply's loop, so a new sound affects both as well as the switch in Source.
 */
#include "device/SoundManager.h"

#include "kit/PersistedKeys.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/SettingsStore.h"

REGISTER_COMPONENT(SoundManager);

namespace {
// What mixers take for silence.
constexpr float SilentDecibels = -80.0f;
}  // namespace

void SoundManager::Play(GameSound which) {
    SoundManager* manager = Instance.TryGet();
    if (!manager || !sound) return;
    // A reference into the array, so the assignment below marks this sound's slot. Three matches
    // in frame 500 start one sound: the first stores 500 and the other two return. Different
    // sounds don't block each other.
    int& last = manager->lastFrame_[static_cast<int>(which)];
    if (last == Time::frameCount) return;
    last = Time::frameCount;
    if (AudioSource* source = manager->Source(which)) source->Play();
}

AudioSource* SoundManager::Source(GameSound which) const {
    switch (which) {
        case GameSound::Tap:
            return tap.TryGet();
        case GameSound::Refusal:
            return refusal.TryGet();
        case GameSound::Landing:
            return landing.TryGet();
        case GameSound::Match:
            return match.TryGet();
        case GameSound::Clear:
            return clear.TryGet();
        case GameSound::Win:
            return win.TryGet();
        case GameSound::Lose:
            return lose.TryGet();
        case GameSound::Coin:
            return coin.TryGet();
    }
    return nullptr;
}

void SoundManager::Start() {
    // With nothing stored, the default of 1 leaves sound on.
    sound = PlayerPrefs::GetInt(Vek::PersistedKeys::Sound, 1) != 0;
    Apply();
    if (button) {
        // The listener holds a Ref rather than a bare this, so it can test that the manager still
        // exists before calling it.
        Ref<SoundManager> self(this);
        button->onClick.AddListener([self] {
            if (self) self->SwapSound();
        });
    }
}

void SoundManager::SwapSound() {
    sound = !sound;
    PlayerPrefs::SetInt(Vek::PersistedKeys::Sound, sound ? 1 : 0);
    Apply();
}

void SoundManager::Apply() {
    // Off silences the output group and stops what plays.
    AudioMixerGroup* group = output.TryGet();
    // Switching on clears the override instead of writing a level, so no earlier volume has to be
    // remembered here.
    if (group && group->audioMixer && !group->volumeParameter.empty()) {
        if (sound)
            group->audioMixer->ClearFloat(group->volumeParameter);
        else
            group->audioMixer->SetFloat(group->volumeParameter, SilentDecibels);
    }
    // Coin is the last enumerator, which makes it the loop's bound; a sound added after it would
    // be left playing.
    if (!sound)
        for (int i = 0; i <= static_cast<int>(GameSound::Coin); ++i)
            if (AudioSource* source = Source(static_cast<GameSound>(i))) source->Stop();
    if (label) label->text = sound ? "Sound on" : "Sound off";
}

void SoundManager::Fields(FieldVisitor& v) {
    SceneSingleton::Fields(v);
    v("tap", tap);
    v("refusal", refusal);
    v("landing", landing);
    v("match", match);
    v("clear", clear);
    v("win", win);
    v("lose", lose);
    v("coin", coin);
    v("output", output);
    v("button", button);
    v("label", label);
}
