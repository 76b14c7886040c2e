// The switchboard of sound effects: gameplay asks for a sound by meaning where it happens (a tap, a
// refusal, a copy landing on its holder nail, a match, a clear, the level's outcome, coins gained), and
// the scene's SoundManager plays it on that sound's AudioSource while sound is switched on. The
// scene's switch turns sound on and off through the output mixer group, and the choice persists.
#pragma once

#include "kit/SceneSingleton.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

enum class GameSound { Tap, Refusal, Landing, Match, Clear, Win, Lose, Coin };

class SoundManager : public Vek::SceneSingleton<SoundManager> {
  public:
    // Sound on, for all code; true until a SoundManager has read the stored choice.
    static inline bool sound = true;

    // The player of each sound.
    Ref<AudioSource> tap;
    Ref<AudioSource> refusal;
    Ref<AudioSource> landing;
    Ref<AudioSource> match;
    Ref<AudioSource> clear;
    Ref<AudioSource> win;
    Ref<AudioSource> lose;
    Ref<AudioSource> coin;
    // The group every player is routed through; the switch sets its volume parameter.
    Ref<AudioMixerGroup> output;
    // The on/off switch and its label.
    Ref<Button> button;
    Ref<Text> label;

    // Plays the sound on the scene's manager; nothing without one or while sound is off. A sound asked
    // for again in the same frame (the three copies of one match) starts once.
    static void Play(GameSound which);

    // Reads the stored choice, applies it to the mixer, listens to the gameplay events and the switch.
    void Start() override;
    // Turns sound over, stores the choice at once and shows it; the switch's click listener.
    void SwapSound();

    void Fields(FieldVisitor& v) override;

  private:
    AudioSource* Source(GameSound which) const;
    void Apply();

    int lastFrame_[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
};
