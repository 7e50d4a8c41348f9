#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "src/model/EnemyParams.h"
#include "src/model/EnemyType.h"

namespace engine {
class Image;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace Tindrel {

// One pooled enemy tank. A platform places it facing the oncoming tank and sets it up; it then drives
// at the tank along whichever of thirteen lanes are free until the tank is within its range, aims and
// fires while the tank is in range and still behind it, explodes when it rams the tank (or its shield)
// or when fire takes its health (maybe dropping a booster), and vanishes once the tank is 15 units past.
class EnemyController : public engine::Behaviour {
public:
    struct Authored {
        Tindrel::EnemyType enemyType = Tindrel::EnemyType::Enemy_0;
        engine::Transform* turretTrans = nullptr;
        // The hull: its world bounds are the ram test's box.
        engine::MeshRenderer* enemyMeshRenderer = nullptr;
        engine::MeshRenderer* turretMeshRenderer = nullptr;
        engine::TrailRenderer* leftTrail = nullptr;
        engine::TrailRenderer* rightTrail = nullptr;
        // Its transform is where bullets leave, along its facing.
        engine::ParticleSystem* muzzleEffect = nullptr;
        // A filled image on a world-space canvas above the tank.
        engine::Image* healthSlider = nullptr;
        // What the ram test looks for.
        engine::LayerMask playerLayerMask;
        engine::LayerMask shieldLayerMask;
        // What blocks a lane.
        engine::LayerMask enemyLayerMask;
        engine::LayerMask obstacleLayerMask;
        engine::LayerMask wallLayerMask;
    };

    static constexpr int kLaneCount = 13;
    // The lane test: a tall box cast ahead of the hull.
    static constexpr float kLaneCastAhead = 3.f;
    static constexpr float kLaneCastDistance = 15.f;
    static constexpr engine::Vector3 kLaneCastHalfExtents{1.f, 3.f, 1.f};
    // Seconds a hit shows white; further hits meanwhile are ignored.
    static constexpr float kFlashTime = 0.075f;
    static constexpr float kRecoilDistance = 0.2f;

    explicit EnemyController(const Authored& authored);

    Tindrel::EnemyType EnemyType() const { return authored_.enemyType; }
    // One unit above the tank's origin: what the player's turret locks onto.
    engine::Vector3 CenterPosition() const;

    // Prepares a freshly placed, activated enemy and starts its driving.
    void OnSetup(int level, float speed, float boosterFreq);
    // A hit by a player's bullet.
    void OnTakeDamage(float damage);

    engine::Routine CRMoveForward();
    engine::Routine CRMoveTurret();
    engine::Routine CRTakeDamage(float damage);

    // Lane i in the order they are tried: straight back toward the tank, then six veering to world
    // left in steps of 0.1, then six to world right; not normalised.
    static engine::Vector3 LaneDirection(int index);

    // What the run report and tests read.
    const EnemyParams& GetEnemyParams() const { return enemyParams; }
    float MovementSpeed() const { return movementSpeed; }
    float CurrentHealth() const { return currentHealth; }
    float TotalHealth() const { return totalHealth; }
    bool IsTakingDamage() const { return isTakingDamage; }
    bool IsCreateBooster() const { return isCreateBooster; }
    // Whether the driving routine has ended because the tank came within range.
    bool IsStopped() const { return isStopped; }
    engine::Image* HealthSlider() const { return authored_.healthSlider; }
    engine::Transform* TurretTrans() const { return authored_.turretTrans; }

    // Enemies destroyed by fire since the last reset, for the run report.
    static int DestroyedCount() { return destroyedCount; }
    static void ResetDestroyedCount() { destroyedCount = 0; }

    void Update() override;
    // The health bar faces the camera whichever way the hull turned.
    void LateUpdate() override;

    void ReserveRoutines(engine::RoutineReserve& reserve) override;

private:
    void Fire();
    // The ram test; true when it destroyed the enemy.
    bool RamTest();
    void SetColor(const engine::Color& color) const;
    void SetTrailsEmitting(bool on) const;
    void DropBooster() const;
    // Colours back, gone to the pool.
    void Vanish();

    static inline int destroyedCount = 0;

    const Authored authored_{};
    EnemyParams enemyParams;
    engine::Color originalColor = engine::Color::White();
    float movementSpeed = 0.f;
    float fireRateCount = 0.f;
    float currentHealth = 0.f;
    float totalHealth = 0.f;
    float currentAccuracy = 0.f;
    bool isTakingDamage = false;
    bool isCreateBooster = false;
    bool isStopped = false;
    // The health bar's canvas, turned to the camera.
    engine::Transform* healthBarTrans = nullptr;
    // Where the turret sits at rest: a recoil cut short by the pool is undone at the next set-up.
    engine::Vector3 turretRestPosition{0.f};
};

}  // namespace Tindrel
