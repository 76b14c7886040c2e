// A particle emitter as data: the main module (start colour, lifetime, ...), the emission rate and bursts,
// and whether it plays. The renderer simulates the particles from this state and `time`; headless keeps
// the state only.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class ParticleSystem : public Component {
  public:
    // Settings every particle starts with, and the system's own duration.
    struct MainModule {
        // Seconds of one emission cycle.
        float duration = 5.0f;
        // Start a new cycle when one ends.
        bool loop = true;
        // Play when the object becomes active.
        bool playOnAwake = true;
        // Seconds a particle lives.
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        // One constant colour for every new particle.
        Color startColor = Color::white();
        int maxParticles = 1000;
        void Fields(FieldVisitor& v);
    };
    // A number of particles emitted at once at a time within the cycle.
    struct Burst {
        float time = 0.0f;
        int count = 30;
        // Times the burst fires per cycle, `repeatInterval` seconds apart.
        int cycles = 1;
        float repeatInterval = 0.01f;
        void Fields(FieldVisitor& v);
    };
    struct EmissionModule {
        bool enabled = true;
        // Particles per second, besides the bursts.
        float rateOverTime = 10.0f;
        std::vector<Burst> bursts;
        void Fields(FieldVisitor& v);
    };

    MainModule main;
    EmissionModule emission;

    // Starts (or resumes) emitting, on this system and, by default, on the systems below it.
    void Play(bool withChildren = true);
    // Stops emitting; the system keeps counting as playing until its last particles have lived out.
    void Stop(bool withChildren = true);
    // Stops at once and forgets the particles.
    void Clear(bool withChildren = true);
    // Emitting, or particles still alive after Stop (or after the last cycle of a non-looping system).
    bool isPlaying() const { return playing_; }
    // Emitting new particles.
    bool isEmitting() const { return emitting_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    void OnEnable() override;
    void Update() override;
    void Fields(FieldVisitor& v) override;

  private:
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    // Seconds since emission ended; the system stops playing once its particles have lived out.
    float sinceEmissionEnd_ = 0.0f;
};
