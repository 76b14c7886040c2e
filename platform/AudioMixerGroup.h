// One group (bus) of an audio mixer; audio sources route their output through it.
#pragma once

#include "platform/Asset.h"
#include "platform/AudioMixer.h"

class AudioMixerGroup : public Asset {
  public:
    // The mixer this group belongs to; its exposed parameters are set through it.
    Ref<AudioMixer> audioMixer;

    void Fields(FieldVisitor& v) override;
};
