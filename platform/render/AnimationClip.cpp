/*
 * Passes clips, tracks, keys and events through a FieldVisitor, checks each track while its data
 * is being read, and works out a track's interpolated value at a given time. Evaluate relies on
 * the key order that the check reports on.
 */
#include "platform/render/AnimationClip.h"

#include <algorithm>

#include "platform/core/Reflection.h"

namespace {
bool KnownProperty(const std::string& p) {
    static const char* const names[] = {"localPosition", "localScale", "localEulerAngles",
                                        "color",         "alpha",      "active"};
    for (const char* n : names)
        if (p == n) return true;
    // The prefix is 9 characters long, so a bare "material." without a property name is rejected.
    return p.rfind("material.", 0) == 0 && p.size() > 9;
}
}  // namespace

void AnimationClip::Key::Fields(FieldVisitor& v) {
    v("time", time);
    v("value", value);
}

void AnimationClip::Track::Fields(FieldVisitor& v) {
    v("path", path);
    v("property", property);
    v("keys", keys);
    if (!v.IsReading()) return;
    if (!KnownProperty(property))
        v.Error(v.path() + "/property", "unknown animated property \"" + property + "\"");
    // Equal times pass this check; only a step backwards is reported, at the index of the later
    // key.
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i].time < keys[i - 1].time)
            v.Error(v.path() + "/keys/" + std::to_string(i), "keys out of time order");
}

std::vector<float> AnimationClip::Track::Evaluate(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time: with keys at 0, 1 and 3 and time 1.5, b is the key at
    // 3, a the one at 1, and f is 0.25.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.time - a.time;
    float f = span > 0.0f ? (time - a.time) / span : 1.0f;
    std::vector<float> out(std::min(a.value.size(), b.value.size()));
    for (size_t i = 0; i < out.size(); ++i) out[i] = Mathf::LerpUnclamped(a.value[i], b.value[i], f);
    return out;
}

void AnimationClip::Event::Fields(FieldVisitor& v) {
    v("time", time);
    v("functionName", functionName);
}

void AnimationClip::Fields(FieldVisitor& v) {
    // A length of 0 is a pose: the animator holds its keys.
    v("length", length, Ranges::Seconds);
    v("loop", loop);
    v("tracks", tracks);
    v("events", events);
}
