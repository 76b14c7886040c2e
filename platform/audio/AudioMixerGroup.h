// One group (bus) of an audio mixer; audio sources route their output through it.
#pragma once

#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Asset.h"

class AudioMixerGroup : public Asset {
  public:
    // The mixer this group belongs to; its exposed parameters are set through it.
    Ref<AudioMixer> audioMixer;
    // The mixer's exposed parameter (in decibels) that sets this group's loudness; empty for none.
    std::string volumeParameter;

    // The group's loudness factor: 1 without a volume parameter, 0 at -80 dB and below.
    float Gain() const;

    void Fields(FieldVisitor& v) override;
};
