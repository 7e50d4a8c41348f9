#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "src/model/TowerConfigurationObject.h"
#include "src/model/TowerLevel.h"

namespace engine {
class Image;
class MeshCollider;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Tindrel {

class TowerBodyController;

// A gun emplacement on a platform: a base, a stack of blocks and a top with a turret. It fires at the
// tank while the tank is in range and has not passed it. Each block and the base stand for an equal
// share of its health: damage knocks blocks out one a frame and the rest drop into the gap; when the
// health is gone the tower explodes, maybe dropping a booster. Driving into it destroys it and costs
// the tank the tower's remaining health. Each life starts afresh, leftover damage included.
class TowerController : public engine::Behaviour {
public:
    struct Authored {
        engine::MeshCollider* meshCollider = nullptr;
        engine::Transform* towerTopTrans = nullptr;
        engine::Transform* towerTurretTrans = nullptr;
        engine::ParticleSystem* muzzleEffect = nullptr;
        engine::Image* healthSlider = nullptr;
        engine::LayerMask playerLayerMask;
        engine::LayerMask shieldLayerMask;
    };

    // The top sits this high above the base with no blocks, each block lifting it by the spacing.
    static constexpr float kTopBaseHeight = 2.f;
    // How long a hit keeps further hits out after its blocks are gone.
    static constexpr float kTakeDamageCooldown = 0.15f;

    explicit TowerController(const Authored& authored);

    void OnSetup(TowerLevel towerLevel, float boosterFreq);
    // Room for a stack of `count` blocks, so setting one up in play allocates nothing.
    void ReserveBlocks(int count);
    // A hit by the tank's fire; ignored while an earlier hit is being dealt with.
    void OnTakeDamage(float damage);

    engine::Vector3 CenterPosition() const;
    engine::MeshCollider* MeshCollider() const { return authored_.meshCollider; }

    engine::Routine CRTakeDamage(float damage);
    engine::Routine CRMoveTowerTopDown(int destroyed);

    // Towers destroyed by fire since the counter was last reset (the run report's count).
    static int DestroyedByFireCount() { return destroyedByFireCount; }
    static void ResetDestroyedByFireCount() { destroyedByFireCount = 0; }

    // What tests and the run report read.
    const TowerConfigurationObject& TowerConfig() const { return towerConfig; }
    const std::vector<TowerBodyController*>& ListTowerBodyController() const {
        return listTowerBodyController;
    }
    float FireRateCount() const { return fireRateCount; }
    float RecievedDamage() const { return recievedDamage; }
    float CurrentHealth() const { return currentHealth; }
    float TotalHealth() const { return totalHealth; }
    float CurrentAccuracy() const { return currentAccuracy; }
    int HeightAmount() const { return heightAmount; }
    bool IsTakingDamage() const { return isTakingDamage; }
    bool IsCreateBooster() const { return isCreateBooster; }
    engine::Transform* TowerTopTrans() const { return authored_.towerTopTrans; }
    engine::Transform* TowerTurretTrans() const { return authored_.towerTurretTrans; }
    engine::Image* HealthSlider() const { return authored_.healthSlider; }

    void Update() override;

    void ReserveRoutines(engine::RoutineReserve& reserve) override;

private:
    void Fire();
    // Rammed by the tank or its shield: only the tank's own "Player" collider takes the damage.
    void TestRam();
    // Explosion after fire took the last health: maybe a booster, the effect, then off.
    void Destroy();
    void ExplodeAllBlocks();
    float Share() const { return totalHealth / static_cast<float>(heightAmount + 1); }

    static inline int destroyedByFireCount = 0;

    const Authored authored_{};
    std::vector<TowerBodyController*> listTowerBodyController;
    // A copy of this life's record: a missing record plays with the defaults.
    TowerConfigurationObject towerConfig;
    float fireRateCount = 0.f;
    float recievedDamage = 0.f;
    float currentHealth = 0.f;
    float totalHealth = 0.f;
    float currentAccuracy = 0.f;
    int heightAmount = 1;
    bool isTakingDamage = false;
    bool isCreateBooster = false;
};

}  // namespace Tindrel
