/*
 * Steps a particle system at a fixed 60 frames a second and checks counts, motion and fading
 * against numbers worked out by hand. Each test fills in Settings, adds the system through Add and
 * moves time on only through Step, so the count of frames is the clock. The random seed is set
 * before the engine is made, which keeps the runs repeatable.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

// Headless: the particles simulate in Update with no renderer at all.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::InitState(7);
        engine_ = std::make_unique<Engine>();
    }
    ParticleSystem* Add(ParticleSystem::Settings s) {
        SceneObject* o = engine_->activeScene().CreateObject("Particles");
        o->transform().SetPosition(Vector3(1, 2, 3));
        o->transform().SetRotation(Mathf::Euler(-90, 0, 0));  // +z turned to point up
        return o->AddComponent<ParticleSystem>(std::move(s));
    }
    // One burst at time 0 with no steady emission, so the particle count is exactly the burst's
    // until the lifetime runs out.
    static ParticleSystem::Settings Burst(int count, float lifetime) {
        ParticleSystem::Settings s;
        s.looping = false;
        s.duration = 0.25f;  // the cycle ends before the particles do
        s.rateOverTime = 0;
        s.startLifetime = lifetime;
        s.bursts = {{0, count}};
        return s;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine_->Step(kDt);
    }
    std::unique_ptr<Engine> engine_;
};

}  // namespace

TEST_F(ParticleSystemTest, BurstLivesForItsLifetimeThenIsGone) {
    ParticleSystem* ps = Add(Burst(25, 0.5f));
    Step(1);
    EXPECT_EQ(ps->particleCount(), 25);
    Step(28);  // 29 frames of 1/60 s: still short of 0.5 s
    EXPECT_EQ(ps->particleCount(), 25);
    // 31 frames make about 0.517 s, past the lifetime of 0.5 s. The 0.25 s cycle does not loop and
    // is over too, so nothing keeps the system alive.
    Step(2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleSystemTest, RateEmitsSteadilyAndLoopsWhileStopKeepsLiveParticles) {
    ParticleSystem::Settings s;
    s.rateOverTime = 30;
    s.startLifetime = 10;
    s.duration = 0.5f;  // several cycles within the second
    ParticleSystem* ps = Add(s);
    // 60 frames at 30 a second give 30 particles, and none dies within its 10 s. The tolerance of
    // 1 allows for rounding in the summed time steps.
    Step(60);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    ps->Stop();
    Step(30);
    EXPECT_NEAR(ps->particleCount(), 30, 1) << "stopping only ends emission";
    EXPECT_TRUE(ps->isAlive());
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    // 6 frames are 0.1 s, so 30 a second gives 3. The count also shows that Clear left nothing
    // behind.
    Step(6);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleSystemTest, ConeSpeedGravityAndOverLifeShapeEachParticle) {
    ParticleSystem::Settings s = Burst(200, 2);
    s.coneAngle = 20;
    s.startSpeed = 4;
    s.gravityModifier = 1;
    s.startSize = 0.5f;
    s.sizeAtEnd = 0;
    s.colorAtEnd = Color(1, 1, 1, 0);
    ParticleSystem* ps = Add(s);
    Step(1);  // emitted, not yet moved
    // For a velocity of length 4, y / 4 is the cosine of its angle to straight up. Inside a 20
    // degree cone that is at least about 0.94.
    const float cosCone = std::cos(20 * Mathf::Deg2Rad);
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(glm::length(p.velocity), 4.f, 1e-4f);
        EXPECT_GE(p.velocity.y / 4.f, cosCone - 1e-5f);  // inside the cone around up
        EXPECT_EQ(p.position, Vector3(1, 2, 3));
    }
    Step(60);  // one second: half of the life
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(p.size, 0.25f, 0.01f);
        EXPECT_NEAR(p.color.a, 0.5f, 0.01f);
        // The bound is about -4.83. A full second of gravity takes even a particle sent straight
        // up at 4 to about -5.81.
        EXPECT_LT(p.velocity.y, 4.f - 9.81f * 0.9f);  // gravity has pulled it down
    }
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    // Seed and engine are both renewed, so no particle or random state carries over between runs.
    // Positions are compared exactly, which holds only if the same seed repeats every step.
    auto run = [this](uint64_t seed) {
        Random::InitState(seed);
        engine_ = std::make_unique<Engine>();
        ParticleSystem::Settings s;
        s.rateOverTime = 50;
        s.coneAngle = 45;
        s.gravityModifier = 0.5f;
        ParticleSystem* ps = Add(s);
        Step(40);
        std::vector<Vector3> positions;
        for (const auto& p : ps->particles()) positions.push_back(p.position);
        return positions;
    };
    const auto first = run(11);
    EXPECT_EQ(first, run(11));
    // The wide cone gives the seed something to change: the directions particles leave in.
    EXPECT_NE(first, run(12));
}
