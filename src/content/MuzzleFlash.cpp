#include "src/content/MuzzleFlash.h"

namespace Tindrel {

engine::ParticleSystem::Settings MuzzleFlash::Settings() const {
    engine::ParticleSystem::Settings s;
    s.duration = 0.1f;
    s.looping = false;
    s.playOnAwake = false;
    s.startLifetime = lifetime;
    s.startSpeed = speed;
    s.startSize = size;
    s.rateOverTime = 0.f;
    s.bursts = {{0.f, burst}};
    s.coneAngle = coneAngle;
    s.sizeAtEnd = 0.2f;
    s.colorAtStart = colorAtStart;
    s.colorAtEnd = colorAtEnd;
    s.maxParticles = maxParticles;
    return s;
}

}  // namespace Tindrel
