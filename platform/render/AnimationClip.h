// A small keyframed clip: tracks that move one property of the animated object (or of a child, by path)
// through linearly interpolated keys, and events that call a method by name at a time.
//
// Track properties:
//   "localPosition", "localScale", "localEulerAngles"   3 values
//   "color"                 the colour of the SpriteRenderer, Graphic or TextMesh on the object, 4 values
//   "alpha"                 the CanvasGroup alpha, 1 value
//   "material.NAME"         the colour property NAME of the renderer's own material copy, 4 values
//   "active"                the object's active flag (on above 0.5), 1 value
// A track's path names the object from the animator's one, by child names joined with "/" ("" itself).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

class FieldVisitor;

class AnimationClip {
  public:
    struct Key {
        float time = 0.0f;
        std::vector<float> value;
        void Fields(FieldVisitor& v);
    };
    struct Track {
        std::string path;
        std::string property;
        // In increasing time.
        std::vector<Key> keys;
        void Fields(FieldVisitor& v);
        // The value at a time: linear between keys, held before the first and after the last.
        std::vector<float> Evaluate(float time) const;
    };
    // Calls functionName on every component of the animator's object that offers it (MethodTable).
    struct Event {
        float time = 0.0f;
        std::string functionName;
        void Fields(FieldVisitor& v);
    };

    // Seconds of one play.
    float length = 1.0f;
    // Starts over at the end; otherwise holds its last frame.
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Event> events;

    void Fields(FieldVisitor& v);
};
