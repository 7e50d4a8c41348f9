/*
 * Simulates particles on the CPU in one array capped at maxParticles. Simulate first ages and
 * moves the live particles, then emits new ones from bursts and from the rate, so a newborn is
 * first moved in the next step. Stopping ends only the emission half. The cycle position and the
 * fraction of a particle still owed carry over between frames until Play resets them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;

Color LerpColor(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}
}  // namespace

ParticleSystem::~ParticleSystem() { active_.Remove(this); }

void ParticleSystem::Awake() {
    particles_.reserve(static_cast<size_t>(std::max(0, settings_.maxParticles)));
    if (settings_.playOnAwake) Play();
}

void ParticleSystem::OnEnable() { active_.Add(this); }
void ParticleSystem::OnDisable() { active_.Remove(this); }
void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
    playing_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
    // A direction inside the cone, uniform over the cap of the unit sphere.
    const float cosMax = std::cos(Mathf::Clamp(settings_.coneAngle, 0.f, 180.f) * Mathf::Deg2Rad);
    // The area of a slice of a sphere depends only on its height, so an even spread of the cosine
    // is an even spread over the cap. A half-angle of 25 degrees draws from about 0.906 to 1.
    const float cosTheta = Random::Range(cosMax, 1.f);
    const float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
    const float phi = Random::Range(0.f, 360.f) * Mathf::Deg2Rad;
    const Vector3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    Particle p;
    p.position = transform().position();
    p.velocity = transform().rotation() * local * settings_.startSpeed;
    // The floor keeps the division of age by lifetime in Simulate defined.
    p.lifetime = std::max(1e-4f, settings_.startLifetime);
    p.size = settings_.startSize * settings_.sizeAtStart;
    p.color = settings_.startColor * settings_.colorAtStart;
    particles_.push_back(p);
}

void ParticleSystem::FireBursts(float from, float to) {
    // A burst belongs to [from, to): one at time 0 fires in the first frame of a cycle.
    for (const Burst& b : settings_.bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    const Vector3 gravity(0, -kGravity * settings_.gravityModifier, 0);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which avoids shifting the array but changes its
            // order. The index stays put, so the moved particle is still aged in this pass.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float t = p.age / p.lifetime;
        p.size = settings_.startSize * Mathf::LerpUnclamped(settings_.sizeAtStart, settings_.sizeAtEnd, t);
        p.color = settings_.startColor * LerpColor(settings_.colorAtStart, settings_.colorAtEnd, t);
        ++i;
    }
    if (!playing_) return;

    // Emission over the frame; a long frame may run through the end of a cycle into the next.
    const float duration = std::max(1e-3f, settings_.duration);
    float remaining = dt;
    while (playing_) {
        // With a duration of 1, a cycle time of 0.9 and a dt of 0.25, the first step is 0.1 and
        // the remaining 0.15 goes into the next cycle.
        const float step = std::min(remaining, duration - cycleTime_);
        FireBursts(cycleTime_, cycleTime_ + step);
        rateCarry_ += settings_.rateOverTime * step;
        // Only whole particles are emitted and the fraction is kept. A rate of 10 at 0.016 s adds
        // 0.16 a frame, so the seventh frame reaches 1.12, emits one and keeps 0.12.
        const int n = static_cast<int>(rateCarry_);
        rateCarry_ -= float(n);
        Emit(n);
        cycleTime_ += step;
        remaining -= step;
        if (cycleTime_ < duration) break;
        if (!settings_.looping) {
            playing_ = false;
            break;
        }
        cycleTime_ = 0;
        if (remaining <= 0) break;
    }
}

}  // namespace engine
