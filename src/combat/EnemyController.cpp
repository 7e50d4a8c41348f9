#include "src/combat/EnemyController.h"

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/RoutineReserve.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "src/combat/BulletController.h"
#include "src/combat/CombatServices.h"
#include "src/combat/PlayerController.h"
#include "src/effects/EffectManager.h"
#include "src/model/Utilities.h"
#include "src/world/BoosterController.h"
#include "src/world/PassedCheck.h"

namespace Tindrel {

using engine::Vector3;

namespace {

const Vector3 kCenterHeight(0.f, 1.f, 0.f);
const Vector3 kUp(0.f, 1.f, 0.f);

// The lanes, built once for every enemy: straight back, six to world left, six to world right.
constexpr std::array<Vector3, EnemyController::kLaneCount> kLanes = [] {
    std::array<Vector3, EnemyController::kLaneCount> lanes{};
    lanes[0] = Vector3(0.f, 0.f, -1.f);
    for (int k = 1; k <= 6; ++k) {
        const float veer = 0.1f * static_cast<float>(k);
        lanes[static_cast<size_t>(k)] = Vector3(-veer, 0.f, -1.f);
        lanes[static_cast<size_t>(k + 6)] = Vector3(veer, 0.f, -1.f);
    }
    return lanes;
}();

void CreateExplosion(const Vector3& position) {
    if (EffectManager* effects = CombatServices::Effects()) effects->CreateEnemyExplodeEffect(position);
}

}  // namespace

EnemyController::EnemyController(const Authored& authored)
    : authored_(authored),
      turretRestPosition(authored.turretTrans ? authored.turretTrans->localPosition() : Vector3(0.f)) {
    if (authored_.healthSlider)
        if (auto* canvas = authored_.healthSlider->sceneObject().GetComponentInParent<engine::Canvas>())
            healthBarTrans = &canvas->transform();
}

Vector3 EnemyController::LaneDirection(int index) { return kLanes[static_cast<size_t>(index)]; }

Vector3 EnemyController::CenterPosition() const { return transform().position() + kCenterHeight; }

void EnemyController::OnSetup(int level, float speed, float boosterFreq) {
    isTakingDamage = false;
    isStopped = false;
    SetTrailsEmitting(true);
    // A pooled enemy starts afresh elsewhere: no streak back to where it last stood.
    for (engine::TrailRenderer* trail : {authored_.leftTrail, authored_.rightTrail})
        if (trail) trail->Clear();
    isCreateBooster = engine::Random::Chance(boosterFreq);
    enemyParams = Utilities::GetEnemyParams(authored_.enemyType, level);
    movementSpeed = speed;
    if (authored_.enemyMeshRenderer) originalColor = authored_.enemyMeshRenderer->material().color();
    currentHealth = totalHealth = enemyParams.HealthAmount();
    currentAccuracy = 100.f - enemyParams.AccuracyAmount();
    if (authored_.healthSlider) authored_.healthSlider->SetFillAmount(1.f);
    if (authored_.turretTrans) {
        authored_.turretTrans->SetLocalPosition(turretRestPosition);
        authored_.turretTrans->SetForward(transform().forward());
    }
    // Primed, so the first shot can come on the first frame the tank is in reach.
    fireRateCount = Utilities::CalculateRateOfFire(enemyParams.BulletAmountPerMinute());
    StartCoroutine(CRMoveForward());
}

engine::Routine EnemyController::CRMoveForward() {
    while (!Utilities::IsShowTutorial()) co_await engine::NextFrame();
    const engine::LayerMask blocking =
        authored_.enemyLayerMask | authored_.obstacleLayerMask | authored_.wallLayerMask;
    engine::RaycastHit hit;
    while (sceneObject().activeInHierarchy()) {
        const float dt = engine::Time::deltaTime();
        const Vector3 origin =
            transform().position() + kCenterHeight + transform().forward() * kLaneCastAhead;
        // Every free lane turns and moves the hull in the same frame, so on an open track the enemy
        // covers many times its speed and ends each frame heading along the last free lane.
        for (const Vector3& lane : kLanes) {
            if (engine::Physics::BoxCast(origin, kLaneCastHalfExtents, lane, hit,
                                         engine::Quaternion(1, 0, 0, 0), kLaneCastDistance, blocking))
                continue;
            transform().SetForward(
                engine::Mathf::Lerp(transform().forward(), lane, 2.f * movementSpeed * dt));
            transform().Translate(transform().forward() * movementSpeed * dt);
        }
        co_await engine::NextFrame();
        const PlayerController* player = CombatServices::Tank();
        if (player && glm::distance(transform().position(), player->transform().position()) <=
                          enemyParams.RangeAmount()) {
            isStopped = true;
            co_return;
        }
    }
}

void EnemyController::Update() {
    PlayerController* player = CombatServices::Tank();
    if (!player || player->PlayerState() != PlayerState::Player_Living) return;
    fireRateCount += engine::Time::deltaTime();
    const Vector3 position = transform().position();
    const Vector3 playerPosition = player->transform().position();
    if (glm::distance(position, playerPosition) <= enemyParams.RangeAmount() &&
        position.z > playerPosition.z) {
        if (authored_.turretTrans) authored_.turretTrans->LookAt(player->CenterPosition(), kUp);
        if (BulletController::IsReadyToFire(fireRateCount, enemyParams.BulletAmountPerMinute())) Fire();
    } else if (PassedCheck::IsPassedByLivingPlayer(transform(), true)) {
        SetTrailsEmitting(false);
        Vanish();
    }
    RamTest();
}

void EnemyController::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (healthBarTrans && camera) healthBarTrans->SetRotation(camera->transform().rotation());
}

void EnemyController::Fire() {
    CombatServices::PlaySound(&SoundManager::ShootBullet);
    fireRateCount = 0.f;
    if (!authored_.muzzleEffect) return;
    authored_.muzzleEffect->Play();
    StartCoroutine(CRMoveTurret());
    BulletController::Fire(authored_.muzzleEffect->transform(), currentAccuracy, BulletType::ENEMY_BULLET,
                           enemyParams.DamageAmount());
}

bool EnemyController::RamTest() {
    if (!authored_.enemyMeshRenderer) return false;
    std::array<engine::Collider*, 1> found{};
    if (engine::Physics::OverlapBoxNonAlloc(CenterPosition(), authored_.enemyMeshRenderer->bounds().extents,
                                            found, engine::Quaternion(1, 0, 0, 0),
                                            authored_.playerLayerMask | authored_.shieldLayerMask) == 0)
        return false;
    CombatServices::PlaySound(&SoundManager::EnemyExploded);
    // Only the tank's own hull hurts it; the shield bubble, tagged otherwise, takes the blow.
    if (found[0]->CompareTag("Player"))
        if (PlayerController* player = CombatServices::Tank()) player->OnTakeDamage(currentHealth);
    CreateExplosion(CenterPosition());
    Vanish();
    return true;
}

engine::Routine EnemyController::CRMoveTurret() {
    if (!authored_.turretTrans) co_return;
    const engine::Transform* parent = authored_.turretTrans->parent();
    const Vector3 facing = authored_.turretTrans->forward();
    // Back along the barrel, in the hull's own frame.
    const Vector3 kick = (parent ? parent->InverseTransformDirection(facing) : facing) * kRecoilDistance;
    authored_.turretTrans->SetLocalPosition(authored_.turretTrans->localPosition() - kick);
    co_await engine::WaitForSeconds(Utilities::CalculateRateOfFire(enemyParams.BulletAmountPerMinute()) *
                                    0.5f);
    authored_.turretTrans->SetLocalPosition(authored_.turretTrans->localPosition() + kick);
}

void EnemyController::OnTakeDamage(float damage) {
    if (isTakingDamage) return;
    CombatServices::PlaySound(&SoundManager::EnemyTakeDamage);
    isTakingDamage = true;
    StartCoroutine(CRTakeDamage(damage));
}

void EnemyController::ReserveRoutines(engine::RoutineReserve& reserve) {
    // A recoil may still be easing back when the next shot kicks.
    reserve.Add(CRMoveForward(), 1);
    reserve.Add(CRMoveTurret(), 2);
    reserve.Add(CRTakeDamage(0.f), 1);
}

engine::Routine EnemyController::CRTakeDamage(float damage) {
    currentHealth -= damage;
    const float share = totalHealth > 0.f ? currentHealth / totalHealth : 0.f;
    if (authored_.healthSlider) authored_.healthSlider->SetFillAmount(share);
    if (share > 0.f) {
        SetColor(engine::Color::White());
        co_await engine::WaitForSeconds(kFlashTime);
        SetColor(originalColor);
        isTakingDamage = false;
        co_return;
    }
    // Health gone; further hits stay ignored until the next set-up.
    CombatServices::PlaySound(&SoundManager::EnemyExploded);
    if (isCreateBooster) DropBooster();
    ++destroyedCount;
    CreateExplosion(CenterPosition());
    Vanish();
}

void EnemyController::DropBooster() const { BoosterController::DropAt(transform()); }

void EnemyController::SetColor(const engine::Color& color) const {
    if (authored_.enemyMeshRenderer) authored_.enemyMeshRenderer->material().SetColor(color);
    if (authored_.turretMeshRenderer) authored_.turretMeshRenderer->material().SetColor(color);
}

void EnemyController::SetTrailsEmitting(bool on) const {
    for (engine::TrailRenderer* trail : {authored_.leftTrail, authored_.rightTrail})
        if (trail) trail->SetEmitting(on);
}

void EnemyController::Vanish() {
    SetColor(originalColor);
    sceneObject().SetActive(false);
}

}  // namespace Tindrel
