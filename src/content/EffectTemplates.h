#pragma once

#include "src/effects/EffectManager.h"

namespace engine {
class Scene;
}  // namespace engine

namespace Tindrel {

// The eight one-shot effects: short, bright bursts of flat faceted particles. Every effect is a
// particle system with a few more below it (flash, fire, debris, smoke ...), all fired at once and
// all over well inside the effect's two seconds.
class EffectTemplates {
public:
    EffectTemplates() = delete;

    // Every template, as the effect manager is authored with them.
    static EffectManager::Authored All();
    // The scene's effect manager object, authored with every template.
    static EffectManager* AddEffectManager(engine::Scene& scene);

    static EffectManager::ParticleTemplate CollectCoinItem();
    static EffectManager::ParticleTemplate CollectMagnetItem();
    static EffectManager::ParticleTemplate CollectShieldItem();
    static EffectManager::ParticleTemplate BulletExplode();
    static EffectManager::ParticleTemplate EnemyExplode();
    static EffectManager::ParticleTemplate TowerBodyExplode();
    static EffectManager::ParticleTemplate PlayerExplode();
    static EffectManager::ParticleTemplate ObstacleForce();
};

}  // namespace Tindrel
