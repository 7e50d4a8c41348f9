#pragma once

#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"

namespace Tindrel {

// The short burst along a barrel on each shot; each shooter gives it its own look.
struct MuzzleFlash {
    float lifetime = 0.12f;
    float speed = 5.f;
    float size = 0.35f;
    int burst = 8;
    float coneAngle = 20.f;
    engine::Color colorAtStart;
    engine::Color colorAtEnd;
    int maxParticles = 32;

    engine::ParticleSystem::Settings Settings() const;
};

}  // namespace Tindrel
