/*
 * Turns a mixer parameter in decibels into the linear factor that scales a sound's volume.
 */
#include "platform/audio/AudioMixerGroup.h"

#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_ASSET(AudioMixerGroup);

float AudioMixerGroup::Gain() const {
    // Mixers treat -80 dB as silence.
    constexpr float SilentDecibels = -80.0f;
    float decibels = 0.0f;
    if (volumeParameter.empty() || !audioMixer || !audioMixer->GetFloat(volumeParameter, decibels))
        return 1.0f;
    if (decibels <= SilentDecibels) return 0.0f;
    // -20 dB gives 0.1 and 0 dB gives 1; a positive value gives more than 1.
    return std::pow(10.0f, decibels / 20.0f);
}

void AudioMixerGroup::Fields(FieldVisitor& v) {
    v("audioMixer", audioMixer);
    v("volumeParameter", volumeParameter);
}
