// Animation curves: keys of (time, value) joined by cubic Hermite segments, each key carrying the slopes
// that the segments on either side of it leave and enter it with.
#pragma once

#include <vector>

class FieldVisitor;

// One key of a curve: where it is and the slopes (value per unit time) on either side of it.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    void Fields(FieldVisitor& v);
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Inserts a key with flat tangents, keeping the keys sorted by time; returns its index, or -1 when a
    // key already sits at that time (the curve is left unchanged).
    int AddKey(float time, float value);
    int length() const { return static_cast<int>(keys_.size()); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    const Keyframe& operator[](int index) const { return keys_.at(index); }

    // Sets both tangents of the key at index to a smoothed slope. weight in [-1, 1] leans the slope
    // towards the incoming (−1) or outgoing (+1) segment; 0 takes both alike. The slope is 0 at a key
    // that is a local peak or dip, and is limited so that no segment overshoots its two keys. The first
    // and last keys take the slope of their one segment. An index outside the keys does nothing.
    void SmoothTangents(int index, float weight);

    // The value at time t: the Hermite segment between the keys around t; before the first key the
    // first value, after the last key the last value; 0 for a curve with no key.
    float Evaluate(float t) const;

    void Fields(FieldVisitor& v);

  private:
    std::vector<Keyframe> keys_;
};
