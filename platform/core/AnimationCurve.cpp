/*
 * Keeps a curve's keys sorted by time and evaluates the cubic segments between them. The
 * constructor and a reading Fields pass sort the keys and AddKey inserts at the sorted place,
 * because Evaluate finds its segment by binary search. SmoothTangents works from the neighbouring
 * keys as they are at the call, so its slopes do not follow later insertions.
 */
#include "platform/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"

void Keyframe::Fields(FieldVisitor& v) {
    v("time", time);
    v("value", value);
    v("inTangent", inTangent);
    v("outTangent", outTangent);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // A stable sort leaves keys with equal times in the order given; unlike AddKey, this path
    // keeps such duplicates.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(float time, float value) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == time) return -1;
    at = keys_.insert(at, Keyframe{time, value, 0, 0});
    return static_cast<int>(at - keys_.begin());
}

namespace {
float Slope(const Keyframe& a, const Keyframe& b) {
    float dt = b.time - a.time;
    // Two keys at the same time give a slope of 0 instead of a division by zero.
    return dt != 0 ? (b.value - a.value) / dt : 0.0f;
}
}  // namespace

void AnimationCurve::SmoothTangents(int index, float weight) {
    int n = length();
    if (index < 0 || index >= n) return;
    Keyframe& key = keys_[index];
    if (n == 1) {
        key.inTangent = key.outTangent = 0;
        return;
    }
    if (index == 0 || index == n - 1) {
        float m = index == 0 ? Slope(keys_[0], keys_[1]) : Slope(keys_[n - 2], keys_[n - 1]);
        key.inTangent = key.outTangent = m;
        return;
    }
    float in = Slope(keys_[index - 1], key);
    float out = Slope(key, keys_[index + 1]);
    float w = std::clamp(weight, -1.0f, 1.0f);
    float m = 0;
    // Same direction on both sides: blend, then keep within three times the gentler side so neither
    // segment bulges past its keys. A peak, dip or flat side keeps the key as the extreme.
    if ((in > 0 && out > 0) || (in < 0 && out < 0)) {
        // With weight 0, slopes of 1 and 9 blend to 5, which the limit then cuts to 3.
        m = (1 - w) * 0.5f * in + (1 + w) * 0.5f * out;
        float limit = 3.0f * std::min(std::fabs(in), std::fabs(out));
        m = std::copysign(std::min(std::fabs(m), limit), in);
    }
    key.inTangent = key.outTangent = m;
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (!(t > keys_.front().time)) return keys_.front().value;  // also a NaN time
    if (t >= keys_.back().time) return keys_.back().value;
    // t now lies strictly between the first and last times, so next has a key before it and is not
    // the end, and dt is positive.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float dt = b.time - a.time;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit time while s runs from 0 to 1, hence the factor dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void AnimationCurve::Fields(FieldVisitor& v) {
    v("keys", keys_);
    if (v.IsReading())
        std::stable_sort(keys_.begin(), keys_.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}
