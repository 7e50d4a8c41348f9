#pragma once

#include <vector>

#include "src/effects/BoosterEffectController.h"
#include "src/effects/EffectManager.h"
#include "src/model/BoosterType.h"

namespace engine {
class Scene;
}  // namespace engine

namespace Tindrel {

// The eight one-shot effects: short, bright bursts of flat faceted particles. Every effect is a
// particle system with a few more below it (flash, fire, debris, smoke ...), all fired at once and
// all over well inside the effect's two seconds. And the five booster effects: the amount rising
// over the tank in the booster's colour, with sparks of that colour.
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
    static engine::Template<BoosterEffectController> BoosterEffect(BoosterType boosterType);
    // One per booster type, in the order of the type's values.
    static std::vector<engine::Template<BoosterEffectController>> BoosterEffects();
};

}  // namespace Tindrel
