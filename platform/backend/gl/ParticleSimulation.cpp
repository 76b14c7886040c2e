#include "platform/backend/gl/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace {
// Share of the lifetime at the end over which a particle fades and shrinks.
constexpr float kFadeShare = 1.0f / 3.0f;

float Remaining(const ParticleSimulation::Particle& p) {
    float life = p.lifetime > 0 ? p.lifetime : 1;
    return Mathf::Clamp01((life - p.age) / (life * kFadeShare));
}

// Number of events at t0 + k * interval (k < cycles) that fall in (from, to].
int EventsIn(float t0, int cycles, float interval, float from, float to, bool includeFrom) {
    int n = 0;
    for (int k = 0; k < std::max(cycles, 1); ++k) {
        float t = t0 + static_cast<float>(k) * std::max(interval, 0.0f);
        if ((includeFrom ? t >= from : t > from) && t <= to) ++n;
    }
    return n;
}
}  // namespace

float ParticleSimulation::Travel(float age) {
    return (1.0f - std::exp(-kDrag * std::max(age, 0.0f))) / kDrag;
}

Color ParticleSimulation::Particle::CurrentColor() const {
    Color c = color;
    c.a *= Remaining(*this);
    return c;
}

float ParticleSimulation::Particle::CurrentSize() const {
    return size * (0.4f + 0.6f * Remaining(*this));
}

float ParticleSimulation::Next() {
    // xorshift32: small, fast and the same on every target.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSimulation::Emit(const ParticleSystem::MainModule& m, Vector3 at, int count) {
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(particles_.size()) >= std::max(m.maxParticles, 0)) return;
        // Uniform on the sphere.
        float z = Next() * 2 - 1;
        float a = Next() * 2 * Mathf::PI;
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        Particle p;
        p.origin = at;
        p.direction = {r * std::cos(a), r * std::sin(a), z};
        p.lifetime = m.startLifetime;
        p.speed = m.startSpeed * (0.6f + 0.4f * Next());
        p.size = m.startSize;
        p.color = m.startColor;
        particles_.push_back(p);
    }
}

void ParticleSimulation::Advance(const ParticleSystem& system, Vector3 at, float dt) {
    for (auto& p : particles_) p.age += std::max(dt, 0.0f);
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!system.isPlaying()) particles_.clear();  // cleared, or lived out
    if (!system.isEmitting()) {
        wasEmitting_ = false;
        lastTime_ = system.time();
        return;
    }
    const auto& e = system.emission;
    // Events of one cycle between two cycle times.
    auto due = [&](float from, float to, bool includeFrom) {
        int n = 0;
        if (!e.enabled) return n;
        for (const auto& b : e.bursts)
            n += b.count * EventsIn(b.time, b.cycles, b.repeatInterval, from, to, includeFrom);
        if (e.rateOverTime > 0) {
            auto before = static_cast<long>(std::floor(from * e.rateOverTime));
            auto after = static_cast<long>(std::floor(to * e.rateOverTime));
            n += static_cast<int>(std::max(0L, after - before));
        }
        return n;
    };
    float now = system.time();
    int count = 0;
    if (!wasEmitting_) {
        count = due(0, now, true);  // a fresh start includes what is due at the very start
    } else if (now < lastTime_) {
        // The cycle wrapped: the rest of the old cycle, then the start of the new one.
        count = due(lastTime_, system.main.duration, false) + due(0, now, true);
    } else {
        count = due(lastTime_, now, false);
    }
    Emit(system.main, at, count);
    lastTime_ = now;
    wasEmitting_ = true;
}
