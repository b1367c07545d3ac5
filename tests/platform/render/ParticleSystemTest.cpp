/*
 * Drives particle systems through fixed engine steps, sixty to the second, and checks how many
 * particles live, where they are and how they look. Each test starts from the silent settings of
 * Quiet, switches on just what it examines and places the system in an empty scene through Make.
 * Particles then come from Play, from Emit or from the rate as steps pass, so the expected counts
 * follow from rate, duration and lifetime.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// A baseline that emits nothing by itself and gives each particle exactly one second, so a test
// can work out its counts from the few values it changes. The fixed seed keeps random choices the
// same from run to run.
ParticleSettings Quiet() {
    ParticleSettings s;
    s.playOnAwake = false;
    s.emissionRate = 0.0f;
    s.startLifetime = {1.0f, 1.0f};
    s.seed = 7;
    return s;
}

class ParticleSystemTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LoadEmpty();
    }
    ParticleSystem& Make(const ParticleSettings& s, const Vector3& at = Vec3::zero) {
        GameObject& go = scene().CreateGameObject("Effect");
        go.transform().SetPosition(at);
        return go.AddComponent<ParticleSystem>(s);
    }
};

TEST_F(ParticleSystemTest, BurstsComeOutOnPlayAndEmissionFollowsTheRate) {
    ParticleSettings s = Quiet();
    s.bursts = {{0.0f, 5}, {0.5f, 3}};
    s.emissionRate = 10.0f;
    s.duration = 2.0f;
    ParticleSystem& ps = Make(s);
    EXPECT_EQ(ps.particleCount(), 0) << "nothing before Play without playOnAwake";
    ps.Play();
    EXPECT_EQ(ps.particleCount(), 5) << "the start burst shows in the frame it was asked for";
    Step(33);  // 0.55 s at 10 per second, and the burst at 0.5 s
    // The rate yields 0.55 * 10 = 5.5, of which five are whole particles. The one-second lifetime
    // has not run out for the start burst, so all thirteen still live.
    EXPECT_EQ(ps.particleCount(), 5 + 5 + 3);
    EXPECT_TRUE(ps.isEmitting());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndTheLivingParticlesRunOutTheirLifetime) {
    ParticleSettings s = Quiet();
    s.emissionRate = 30.0f;
    ParticleSystem& ps = Make(s);
    ps.Play();
    Step(30);
    const int alive = ps.particleCount();
    // Half a second at 30 per second is nominally 15; the looser bound only makes sure there is
    // something to die out.
    ASSERT_GT(alive, 10);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    Step(1);
    EXPECT_LE(ps.particleCount(), alive) << "no new particles after Stop";
    EXPECT_TRUE(ps.IsAlive());
    // With the step above this makes 62 steps, just over the one-second lifetime, so even the
    // youngest particle has expired.
    Step(61);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, ClearAndStopWithClearRemoveEveryParticleAtOnce) {
    ParticleSystem& ps = Make(Quiet());
    ps.Emit(12);
    EXPECT_EQ(ps.particleCount(), 12) << "Emit works without playing";
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    // Changed on the live component, so this also needs Play and the steps to read the current
    // settings.
    ps.settings.emissionRate = 50.0f;
    ps.Play();
    Step(10);
    ASSERT_GT(ps.particleCount(), 0);
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
    // Stepping on shows that the emission ended too, and not just that the list was emptied.
    Step(10);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEveryWayOfEmitting) {
    ParticleSettings s = Quiet();
    s.maxParticles = 8;
    s.bursts = {{0.0f, 5}};
    s.emissionRate = 100.0f;
    ParticleSystem& ps = Make(s);
    ps.Play();
    // The start burst has filled 5 of the 8 places, so only 3 of these 20 fit.
    ps.Emit(20);
    EXPECT_EQ(ps.particleCount(), 8);
    // A third of a second at 100 per second would add about 33, and nothing dies that soon to make
    // room.
    Step(20);
    EXPECT_EQ(ps.particleCount(), 8);
}

TEST_F(ParticleSystemTest, AOneShotEndsAfterItsDurationAndALoopBurstsEveryCycle) {
    ParticleSettings once = Quiet();
    once.looping = false;
    once.duration = 0.5f;
    once.emissionRate = 20.0f;
    ParticleSystem& shot = Make(once);
    shot.Play();
    // Half a second at 20 per second makes 10. Without a burst the first appears only after the
    // start, so none has reached its full second yet.
    Step(60);  // one second: emission stopped at 0.5 s, particles live 1 s
    const int emitted = shot.particleCount();
    EXPECT_EQ(emitted, 10);
    EXPECT_FALSE(shot.isEmitting());
    // The last particle is born by 0.5 s and gone by about 1.5 s; this runs to just over 2 s.
    Step(61);
    EXPECT_FALSE(shot.isPlaying()) << "a one-shot stops playing once its particles are gone";

    ParticleSettings loop = Quiet();
    loop.duration = 0.25f;
    // Longer than the test runs, so no particle dies and the count is the sum of all bursts so
    // far.
    loop.startLifetime = {10.0f, 10.0f};
    loop.bursts = {{0.0f, 2}};
    ParticleSystem& looped = Make(loop);
    looped.Play();
    Step(54);  // 0.9 s: the burst on Play, then one at each new cycle (0.25, 0.5, 0.75 s)
    EXPECT_EQ(looped.particleCount(), 2 * 4);
}

TEST_F(ParticleSystemTest, ParticlesLiveInWorldOrLocalSpaceAsAsked) {
    ParticleSettings s = Quiet();
    s.startSpeed = {0.0f, 0.0f};
    ParticleSystem& world = Make(s, {5, 0, 0});
    s.simulationSpace = ParticleSpace::Local;
    ParticleSystem& local = Make(s, {5, 0, 0});
    world.Emit(1);
    local.Emit(1);
    // Both objects move after emitting and without a step between, so any difference comes from
    // the simulation space alone.
    world.transform().SetPosition({0, 0, 0});
    local.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(world.WorldPositionOf(world.particles()[0]).x, 5.0f, 1e-5f) << "left behind where emitted";
    EXPECT_NEAR(local.WorldPositionOf(local.particles()[0]).x, 0.0f, 1e-5f) << "carried along";
}

TEST_F(ParticleSystemTest, GravityColourAndSizeFollowTheAgeOfAParticle) {
    ParticleSettings s = Quiet();
    s.startSpeed = {0.0f, 0.0f};
    s.startSize = {1.0f, 1.0f};
    s.gravity = 10.0f;
    s.startLifetime = {2.0f, 2.0f};
    s.startColor = Color(1, 1, 1, 1);
    s.endColor = Color(1, 0, 0, 0);
    s.endSizeMultiplier = 3.0f;
    ParticleSystem& ps = Make(s);
    ps.Emit(1);
    // One second is half of the two-second life: alpha from 1 to 0 stands at 0.5, and size from 1
    // to 3 at 2. Free fall gives 10 / 2 = 5 units, and the bound of 4 leaves room for stepwise
    // integration.
    Step(60);
    const Particle& p = ps.particles()[0];
    EXPECT_LT(p.position.y, -4.0f) << "a second of falling";
    EXPECT_NEAR(ps.ColorOf(p).a, 0.5f, 0.02f);
    EXPECT_NEAR(ps.SizeOf(p), 2.0f, 0.05f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    ParticleSettings s = Quiet();
    s.startSpeed = {1.0f, 5.0f};
    ParticleSystem& a = Make(s);
    ParticleSystem& b = Make(s);
    a.Emit(4);
    b.Emit(4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
    // Guards against a generator that repeats one value, which would pass the comparison above.
    EXPECT_NE(a.particles()[0].velocity, a.particles()[1].velocity);
}

TEST_F(ParticleSystemTest, PresetsPlayOnlyWhenAskedAndBurstOnPlay) {
    for (const ParticleSettings& preset :
         {ParticlePresets::MuzzleFlash(), ParticlePresets::Impact(), ParticlePresets::Blood()}) {
        ParticleSystem& ps = Make(preset);
        EXPECT_EQ(ps.particleCount(), 0);
        ps.Play();
        EXPECT_GT(ps.particleCount(), 0);
        Step(90);
        EXPECT_EQ(ps.particleCount(), 0) << "one-shot effects are gone after a second and a half";
    }
    ParticleSystem& gas = Make(ParticlePresets::GasCloud());
    gas.Play();
    Step(120);
    EXPECT_GT(gas.particleCount(), 20) << "the cloud keeps coming";
}

}  // namespace
}  // namespace hf::testing
