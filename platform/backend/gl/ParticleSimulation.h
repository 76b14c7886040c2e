// The particles of one ParticleSystem, simulated by the renderer from the system's state: new ones as the
// system's cycle time passes its bursts and its emission rate, each flying off from the emitter's world
// position in a direction of its own and slowing down as it goes (so a burst pops and settles instead of
// spraying across the screen), fading and shrinking over its lifetime. Deterministic for a seed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/ParticleSystem.h"

class ParticleSimulation {
  public:
    // How quickly particles lose speed, per second: one flies at most speed / kDrag units.
    static constexpr float kDrag = 2.5f;
    // Distance flown by age seconds at unit start speed.
    static float Travel(float age);

    // One live particle.
    struct Particle {
        Vector3 origin;     // emitter position at birth
        Vector3 direction;  // unit
        float age = 0;
        float lifetime = 1;
        float speed = 0;
        float size = 1;
        Color color;
        // Where it is now.
        Vector3 position() const { return origin + direction * (speed * Travel(age)); }
        // Colour with the fade of its last third applied.
        Color CurrentColor() const;
        // Size with the shrink of its last third applied.
        float CurrentSize() const;
    };

    explicit ParticleSimulation(uint32_t seed = 1) : rng_(seed ? seed : 1) {}

    // Advances by dt seconds: ages and drops particles, then emits what the system's cycle passed since
    // the last call (a cycle time that went backwards started a new cycle).
    void Advance(const ParticleSystem& system, Vector3 emitterPosition, float dt);
    const std::vector<Particle>& particles() const { return particles_; }

  private:
    void Emit(const ParticleSystem::MainModule& m, Vector3 at, int count);
    float Next();
    std::vector<Particle> particles_;
    uint32_t rng_;
    float lastTime_ = 0;
    bool wasEmitting_ = false;
};
