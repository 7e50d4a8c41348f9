#include "src/combat/BulletController.h"

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/RoutineReserve.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "src/combat/CombatServices.h"
#include "src/combat/EnemyController.h"
#include "src/combat/PlayerController.h"
#include "src/combat/PoolManager.h"
#include "src/effects/EffectManager.h"
#include "src/model/Layers.h"
#include "src/model/Utilities.h"
#include "src/world/TowerController.h"

namespace Tindrel {

using engine::Vector3;

namespace {

// The run's bullet speed when a bullet flies without a run.
constexpr float kDefaultSpeed = 120.f;

float BulletSpeed() {
    return CombatServices::HasRun() ? float(CombatServices::BulletMovementSpeed()) : kDefaultSpeed;
}

}  // namespace

engine::LayerMask BulletController::HitMask(Tindrel::BulletType type) {
    const engine::LayerMask ignored =
        Layers::Mask(Layers::Item) | (type == Tindrel::BulletType::ENEMY_BULLET
                                          ? Layers::Mask(Layers::Enemy)
                                          : Layers::Mask(Layers::Player) | Layers::Mask(Layers::Shield));
    return engine::Physics::DefaultRaycastLayers & ~ignored;
}

bool BulletController::IsReadyToFire(float fireRateCount, int bulletPerMinute) {
    return fireRateCount >= Utilities::CalculateRateOfFire(bulletPerMinute);
}

BulletController* BulletController::Fire(const engine::Transform& muzzle, float spread,
                                         Tindrel::BulletType type, float damage) {
    const float bound = spread / kSpreadDivisor;
    const float r = engine::Random::Range(-bound, bound);
    const Vector3 f = muzzle.forward();
    // The offset is along world x: sideways for a shooter facing along the track. The bullet's facing
    // is f + d, about half the offset's angle away from f.
    const Vector3 d = engine::Mathf::Normalized(f + Vector3(r, 0.f, 0.f));
    PoolManager* pools = CombatServices::Pools();
    BulletController* bullet = pools ? pools->GetBulletController() : nullptr;
    if (!bullet) return nullptr;
    bullet->transform().SetPosition(muzzle.position());
    bullet->transform().SetForward(f + d);
    bullet->sceneObject().SetActive(true);
    bullet->OnSetup(type, damage);
    return bullet;
}

void BulletController::OnSetup(Tindrel::BulletType type, float damage) {
    bulletType = type;
    damageAmount = damage;
    StartCoroutine(CRMoveForward());
}

void BulletController::MoveForward(float distance) { StartCoroutine(CRMoveForwardAndDisable(distance)); }

engine::Routine BulletController::CRMoveForward() {
    // The first frame only moves: there is nothing behind the muzzle to look back over yet.
    float flown = 0.f;
    for (bool first = true;; first = false) {
        if (!first && TestHit()) co_return;
        if (!sceneObject().activeSelf()) co_return;
        const float dt = engine::Time::deltaTime();
        transform().Translate(transform().forward() * (BulletSpeed() * dt));
        flown += dt;
        if (!IsOnScreen() || flown >= kMaxFlightTime) {
            sceneObject().SetActive(false);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void BulletController::ReserveRoutines(engine::RoutineReserve& reserve) {
    reserve.Add(CRMoveForward(), 1);
    reserve.Add(CRMoveForwardAndDisable(0.f), 1);
}

engine::Routine BulletController::CRMoveForwardAndDisable(float distance) {
    const float startZ = transform().position().z;
    for (;;) {
        transform().Translate(transform().forward() * (kFixedFlightSpeed * engine::Time::deltaTime()));
        co_await engine::NextFrame();
        if (transform().position().z - startZ >= distance) {
            sceneObject().SetActive(false);
            co_return;
        }
    }
}

bool BulletController::TestHit() {
    const Vector3 position = transform().position();
    const Vector3 facing = transform().forward();
    if (!engine::Physics::SphereCast(position - facing * kCastBehind, kHitRadius, facing, raycastHit,
                                     kCastLength, HitMask(bulletType)))
        return false;
    if (glm::distance(position, raycastHit.point) > kHitReach) return false;
    DamageTarget();
    if (EffectManager* effects = CombatServices::Effects()) effects->CreateBulletExplodeEffect(position);
    sceneObject().SetActive(false);
    return true;
}

void BulletController::DamageTarget() const {
    if (bulletType == Tindrel::BulletType::ENEMY_BULLET) {
        const engine::Collider* collider = raycastHit.collider.get();
        PlayerController* tank = CombatServices::Tank();
        if (tank && collider && collider->sceneObject().CompareTag("Player"))
            tank->OnTakeDamage(damageAmount);
        return;
    }
    const PoolManager* pools = CombatServices::Pools();
    if (!pools) return;
    // A tower's blocks and top are its children: the root is the tower.
    const engine::Transform* root = raycastHit.root();
    if (TowerController* tower = pools->FindTowerController(root)) tower->OnTakeDamage(damageAmount);
    if (EnemyController* enemy = pools->FindEnemyController(root)) enemy->OnTakeDamage(damageAmount);
}

bool BulletController::IsOnScreen() const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return true;
    const Vector3 v = camera->WorldToViewportPoint(transform().position());
    // Behind the camera the projection flips back onto the screen: that is off it too.
    return v.z > 0.f && v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f;
}

}  // namespace Tindrel
