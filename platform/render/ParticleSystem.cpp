/*
 * Runs the play state of a particle emitter as a small clock, without simulating any particle.
 * Play starts the clock and Update advances it by the frame time. Stop, or the end of the last
 * cycle, switches from counting the cycle to counting the time since emission ended. Playing
 * therefore outlasts emitting by one start lifetime, unless Clear ends both at once.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(ParticleSystem);

namespace {
template <class F>
void ForEachSystem(ParticleSystem& self, bool withChildren, F f) {
    // Without a game object there is no hierarchy to search, so the system handles just itself.
    if (!withChildren || !self.gameObject()) {
        f(self);
        return;
    }
    for (ParticleSystem* ps : self.gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}
}  // namespace

void ParticleSystem::MainModule::Fields(FieldVisitor& v) {
    v("duration", duration);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("startLifetime", startLifetime);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("startColor", startColor);
    v("maxParticles", maxParticles);
}

void ParticleSystem::Burst::Fields(FieldVisitor& v) {
    v("time", time);
    v("count", count);
    v("cycles", cycles);
    v("repeatInterval", repeatInterval);
}

void ParticleSystem::EmissionModule::Fields(FieldVisitor& v) {
    v("enabled", enabled);
    v("rateOverTime", rateOverTime);
    v("bursts", bursts);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(*this, withChildren, [](ParticleSystem& ps) {
        // A system that is already emitting keeps its clock, so repeated calls do not restart the
        // cycle.
        if (ps.emitting_) return;
        // A stopped or finished system starts a fresh cycle.
        ps.time_ = 0.0f;
        ps.sinceEmissionEnd_ = 0.0f;
        ps.playing_ = ps.emitting_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEachSystem(*this, withChildren, [](ParticleSystem& ps) {
        // A second Stop must not reset the count, or the last particles would be given extra time.
        if (!ps.emitting_) return;
        ps.emitting_ = false;
        ps.sinceEmissionEnd_ = 0.0f;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(*this, withChildren, [](ParticleSystem& ps) {
        ps.playing_ = ps.emitting_ = false;
        ps.time_ = ps.sinceEmissionEnd_ = 0.0f;
    });
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    if (!playing_) return;
    float dt = Time::deltaTime;
    if (emitting_) {
        time_ += dt;
        if (time_ < main.duration) return;
        if (main.loop && main.duration > 0.0f) {
            // Keeps the overshoot so that loops do not drift: 5.2 s in a 5 s cycle goes on at 0.2
            // s. The test above keeps a zero duration away from fmod, which would give NaN.
            time_ = std::fmod(time_, main.duration);
            return;
        }
        emitting_ = false;
        // The overshoot already counts towards the last particles' lifetime: 5.2 s in a 5 s cycle
        // starts this count at 0.2 s.
        sinceEmissionEnd_ = time_ - main.duration;
        time_ = main.duration;
    } else {
        sinceEmissionEnd_ += dt;
    }
    // Also reached in the frame emission ends, so a zero lifetime stops the system right then.
    if (sinceEmissionEnd_ >= main.startLifetime) playing_ = false;
}

void ParticleSystem::Fields(FieldVisitor& v) {
    v("main", main);
    v("emission", emission);
}
