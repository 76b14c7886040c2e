/*
 * Two maps with the same names hold the authored and the current values, so a parameter changed
 * while running can be put back.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_ASSET(AudioMixer);

bool AudioMixer::SetFloat(const std::string& name, float value) {
    auto it = current_.find(name);
    if (it == current_.end()) return false;
    it->second = value;
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    auto it = current_.find(name);
    if (it == current_.end()) return false;
    value = it->second;
    return true;
}

bool AudioMixer::ClearFloat(const std::string& name) {
    auto it = authored_.find(name);
    if (it == authored_.end()) return false;
    current_[name] = it->second;
    return true;
}

void AudioMixer::Fields(FieldVisitor& v) {
    v("exposedParameters", authored_);
    // Reading discards changes made since; writing stores the authored values, not the current
    // ones.
    if (v.IsReading()) current_ = authored_;
}
