/*
 * Drives a particle system component and its simulation in lockstep without a window and checks
 * the particles that result: how many are alive, how far they flew and how they fade. The
 * component holds the settings, while the simulation owns the particles and sees changes to the
 * component only when it is advanced.
 */
#include <gtest/gtest.h>

#include "platform/backend/gl/ParticleSimulation.h"
#include "platform/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {
class ParticleSimulationTest : public EngineTest {
  protected:
    ParticleSystem* MakeSystem(bool loop) {
        auto* ps = Make("Sparks")->AddComponent<ParticleSystem>();
        ps->main.duration = 1.0f;
        ps->main.loop = loop;
        ps->main.startLifetime = 0.5f;
        ps->main.startSpeed = 2.0f;
        // With no steady emission the burst is the only source, so counts are exact multiples of
        // 12 unless capped.
        ps->emission.rateOverTime = 0;
        ps->emission.bursts = {ParticleSystem::Burst{0.0f, 12, 1, 0.01f}};
        return ps;
    }
    // Steps the engine and the simulation together, as a window does each frame.
    void Step(ParticleSimulation& sim, ParticleSystem& ps, int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            sim.Advance(ps, ps.transform()->position(), HeadlessBackend::frameSeconds);
        }
    }
};

TEST_F(ParticleSimulationTest, BurstFliesOutFadesAndDies) {
    ParticleSystem* ps = MakeSystem(false);
    ParticleSimulation sim(7);
    Step(sim, *ps, 1);
    ASSERT_EQ(sim.particles().size(), 12u);
    const auto& p = sim.particles().front();
    EXPECT_NEAR(p.direction.magnitude(), 1.0f, 1e-4f);
    EXPECT_EQ(p.position(), Vector3::zero());
    // Copied by value, since p refers into the list that the next steps change.
    Color young = p.CurrentColor();
    Step(sim, *ps, 24);  // 0.4 s: in the last third of the 0.5 s life
    ASSERT_EQ(sim.particles().size(), 12u);
    const auto& old = sim.particles().front();
    EXPECT_LT(old.CurrentColor().a, young.a);
    // Flown off at 60..100% of the start speed, slowed down on the way.
    const float flown = old.position().magnitude();
    EXPECT_GE(flown, 0.6f * 2.0f * ParticleSimulation::Travel(old.age) - 1e-4f);
    EXPECT_LE(flown, 2.0f * ParticleSimulation::Travel(old.age) + 1e-4f);
    // At age 0.4 s, flight without drag would cover 0.8, so the limit is 0.64.
    EXPECT_LT(flown, 2.0f * old.age * 0.8f) << "drag holds it back";
    // However old a particle gets, its distance levels off at speed / kDrag.
    EXPECT_LT(2.0f * ParticleSimulation::Travel(1000.0f), 2.0f / ParticleSimulation::kDrag + 1e-4f);
    Step(sim, *ps, 6);  // past 0.5 s
    EXPECT_TRUE(sim.particles().empty());
}

TEST_F(ParticleSimulationTest, LoopingSystemBurstsEveryCycleAndClearForgets) {
    ParticleSystem* ps = MakeSystem(true);
    // Outlives the 70 frames stepped below, so the first burst is still counted beside the second:
    // 12 + 12 = 24.
    ps->main.startLifetime = 5.0f;
    ParticleSimulation sim(7);
    Step(sim, *ps, 30);
    EXPECT_EQ(sim.particles().size(), 12u);
    Step(sim, *ps, 40);  // the cycle wrapped once
    EXPECT_EQ(sim.particles().size(), 24u);
    ps->Clear();
    // The clear is checked after one more advance of the simulation.
    Step(sim, *ps, 1);
    EXPECT_TRUE(sim.particles().empty());
}

TEST_F(ParticleSimulationTest, KeepsToMaxParticles) {
    ParticleSystem* ps = MakeSystem(false);
    // Below the burst's 12, so 7 of them must not appear.
    ps->main.maxParticles = 5;
    ParticleSimulation sim(3);
    Step(sim, *ps, 2);
    EXPECT_EQ(sim.particles().size(), 5u);
}
}  // namespace
