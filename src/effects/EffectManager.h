#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "src/model/BoosterType.h"
#include "src/model/RunBudget.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Tindrel {

class BoosterEffectController;

// The scene's one-shot effects. Each kind has its template and its own pool of clones: a request
// takes the first inactive clone (or makes one), moves it, activates it and plays it; two seconds
// later the clone deactivates itself, which frees it. Pools only grow, so steady play makes no
// objects. The newest manager wins: creating one destroys the older one's object.
class EffectManager : public engine::Behaviour {
public:
    using ParticleTemplate = engine::Template<engine::ParticleSystem>;

    // The authored template of each kind.
    struct Authored {
        ParticleTemplate collectCoinItemEffectTemplate;
        ParticleTemplate collectMagnetItemEffectTemplate;
        ParticleTemplate collectShieldItemEffectTemplate;
        ParticleTemplate bulletExplodeEffectTemplate;
        ParticleTemplate enemyExplodeEffectTemplate;
        ParticleTemplate towerBodyExplodeEffectTemplate;
        ParticleTemplate playerExplodeEffectTemplate;
        ParticleTemplate obstacleForceEffectTemplate;
        // One per booster type, in any order.
        std::vector<engine::Template<BoosterEffectController>> boosterEffectControllerTemplates;
    };

    // The whole life of one particle effect, in game seconds; what is still visible then is cut.
    static constexpr float kParticleLifetime = 2.f;

    // The live manager; null when there is none.
    static EffectManager* Instance() { return instance.get(); }

    explicit EffectManager(Authored authored);

    // Each plays its kind at a world position.
    void CreateCollectCoinItemEffect(const engine::Vector3& pos);
    void CreateCollectMagnetItemEffect(const engine::Vector3& pos);
    void CreateCollectShieldItemEffect(const engine::Vector3& pos);
    void CreateBulletExplodeEffect(const engine::Vector3& pos);
    void CreateEnemyExplodeEffect(const engine::Vector3& pos);
    void CreateTowerBodyExplodeEffect(const engine::Vector3& pos);
    void CreatePlayerExplodeEffect(const engine::Vector3& pos);
    void CreateObstacleForceEffect(const engine::Vector3& pos);
    // The floating amount of a collected booster, riding on `tank` (if any); it frees itself when its
    // animation ends.
    void CreateBoosterEffect(BoosterType boosterType, float boostAmount, engine::Transform* tank);

    // Clones every kind up front to the counts (at the start of a run), so the first explosions and
    // pick-ups of play make no new objects; `tank` gets room among its children for every booster effect.
    void Prewarm(const RunBudget::Effects& counts, engine::Transform* tank);

    // Plays a clone (with the systems below it), then frees it after kParticleLifetime.
    engine::Routine CRPlayParticle(engine::ParticleSystem* par);

    // The pools, in the order of the templates (for the run report and tests).
    const std::vector<engine::ParticleSystem*>& ListCollectCoinItemEffect() const {
        return listCollectCoinItemEffect;
    }
    const std::vector<engine::ParticleSystem*>& ListCollectMagnetItemEffect() const {
        return listCollectMagnetItemEffect;
    }
    const std::vector<engine::ParticleSystem*>& ListCollectShieldItemEffect() const {
        return listCollectShieldItemEffect;
    }
    const std::vector<engine::ParticleSystem*>& ListBulletExplodeEffect() const {
        return listBulletExplodeEffect;
    }
    const std::vector<engine::ParticleSystem*>& ListEnemyExplodeEffect() const {
        return listEnemyExplodeEffect;
    }
    const std::vector<engine::ParticleSystem*>& ListTowerBodyExplodeEffect() const {
        return listTowerBodyExplodeEffect;
    }
    const std::vector<engine::ParticleSystem*>& ListPlayerExplodeEffect() const {
        return listPlayerExplodeEffect;
    }
    const std::vector<engine::ParticleSystem*>& ListObstacleForceEffect() const {
        return listObstacleForceEffect;
    }
    const std::vector<BoosterEffectController*>& ListBoosterEffectController() const {
        return listBoosterEffectController;
    }

    void Awake() override;
    void OnDestroy() override;

    void ReserveRoutines(engine::RoutineReserve& reserve) override;

private:
    // The one request of every kind: a free clone from the pool (or a new one), placed and played.
    void CreateEffect(const ParticleTemplate& effectTemplate, std::vector<engine::ParticleSystem*>& pool,
                      const engine::Vector3& pos);

    static inline engine::Ref<EffectManager> instance;

    const Authored authored_{};

    std::vector<engine::ParticleSystem*> listCollectCoinItemEffect;
    std::vector<engine::ParticleSystem*> listCollectMagnetItemEffect;
    std::vector<engine::ParticleSystem*> listCollectShieldItemEffect;
    std::vector<engine::ParticleSystem*> listBulletExplodeEffect;
    std::vector<engine::ParticleSystem*> listEnemyExplodeEffect;
    std::vector<engine::ParticleSystem*> listTowerBodyExplodeEffect;
    std::vector<engine::ParticleSystem*> listPlayerExplodeEffect;
    std::vector<engine::ParticleSystem*> listObstacleForceEffect;
    // Every booster type together; an entry is matched on its type.
    std::vector<BoosterEffectController*> listBoosterEffectController;
};

}  // namespace Tindrel
