/*
 * Passes the group's one field, its mixer reference, to the visitor.
 */
#include "platform/AudioMixerGroup.h"

#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"

REGISTER_ASSET(AudioMixerGroup);

void AudioMixerGroup::Fields(FieldVisitor& v) {
    v("audioMixer", audioMixer);
}
