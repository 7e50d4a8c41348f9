#include "src/world/TowerController.h"

#include <algorithm>
#include <array>

#include "engine/core/Random.h"
#include "engine/core/RoutineReserve.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "src/effects/EffectManager.h"
#include "src/model/Utilities.h"
#include "src/world/BoosterController.h"
#include "src/world/PassedCheck.h"
#include "src/world/TowerBodyController.h"
#include "src/world/TrackPools.h"
#include "src/world/TrackTank.h"
#include "src/world/WorldServices.h"

namespace Tindrel {

namespace {

using engine::Vector3;

constexpr Vector3 kUp(0.f, 1.f, 0.f);
// Enough to see the tank's hull and its shield bubble at once.
constexpr size_t kRamResults = 4;

}  // namespace

TowerController::TowerController(const Authored& authored) : authored_(authored) {}

Vector3 TowerController::CenterPosition() const { return transform().position() + kUp; }

void TowerController::OnSetup(TowerLevel towerLevel, float boosterFreq) {
    const std::shared_ptr<const TowerConfigurationObject> record =
        Utilities::GetTowerConfigurationObject(towerLevel);
    towerConfig = record ? *record : TowerConfigurationObject{};
    // Ready at once, so the first shot comes on the first frame the tank is in reach.
    fireRateCount = Utilities::CalculateRateOfFire(towerConfig.BulletAmountPerMinute());
    currentHealth = totalHealth =
        engine::Random::Range(towerConfig.MinHealthAmount(), towerConfig.MaxHealthAmount());
    if (authored_.healthSlider) authored_.healthSlider->SetFillAmount(1.f);
    currentAccuracy = 100.f - towerConfig.AccuracyAmount();
    isTakingDamage = false;
    // A pooled tower would otherwise carry the last life's damage into its first hit.
    recievedDamage = 0.f;
    isCreateBooster = engine::Random::Chance(boosterFreq);
    listTowerBodyController.clear();

    const float h = authored_.meshCollider ? authored_.meshCollider->bounds().size().y : 0.f;
    heightAmount = engine::Random::Range(towerConfig.MinHeightAmount(), towerConfig.MaxHeightAmount());
    TrackPools* pools = WorldServices::Pools();
    for (int i = 0; i < heightAmount && pools; ++i) {
        TowerBodyController* block = pools->GetTowerBodyController();
        if (!block) break;
        block->OnStack(transform(),
                       Vector3(0.f, h + TowerBodyController::kBlockSpacing * static_cast<float>(i), 0.f));
        listTowerBodyController.push_back(block);
    }
    if (authored_.towerTopTrans)
        authored_.towerTopTrans->SetLocalPosition(Vector3(
            0.f, kTopBaseHeight + TowerBodyController::kBlockSpacing * static_cast<float>(heightAmount),
            0.f));
    if (authored_.towerTurretTrans) authored_.towerTurretTrans->SetForward(-transform().forward());
}

void TowerController::ReserveBlocks(int count) {
    const size_t n = static_cast<size_t>(std::max(count, 0));
    listTowerBodyController.reserve(n);
    sceneObject().ReserveChildren(sceneObject().childCount() + n);
}

void TowerController::ReserveRoutines(engine::RoutineReserve& reserve) {
    // The top's lowering, with the move it waits on, can still run when the next hit lowers it again.
    reserve.Add(CRTakeDamage(0.f), 1);
    reserve.Add(CRMoveTowerTopDown(0), 2);
    reserve.Add(TowerBodyController::CRLower(transform(), 0), 2);
}

void TowerController::Update() {
    const TrackTank* player = WorldServices::Tank();
    if (!player || player->PlayerState() != PlayerState::Player_Living) return;

    fireRateCount += engine::Time::deltaTime();
    const Vector3 position = transform().position();
    const Vector3 playerPosition = player->TankTransform().position();
    if (glm::distance(position, playerPosition) <= towerConfig.RangeAmount() &&
        position.z > playerPosition.z) {
        if (authored_.towerTurretTrans) authored_.towerTurretTrans->LookAt(player->CenterPosition(), kUp);
        if (fireRateCount >= Utilities::CalculateRateOfFire(towerConfig.BulletAmountPerMinute())) Fire();
    } else if (PassedCheck::IsPassedByLivingPlayer(transform(), true)) {
        // Passed: gone quietly, without an explosion or a booster.
        for (TowerBodyController* block : listTowerBodyController) block->Deactivate();
        listTowerBodyController.clear();
        sceneObject().SetActive(false);
        return;
    }
    TestRam();
}

void TowerController::Fire() {
    WorldServices::PlaySound(&SoundManager::ShootBullet);
    fireRateCount = 0.f;
    if (authored_.muzzleEffect) authored_.muzzleEffect->Play();
    const engine::Transform* muzzle =
        authored_.muzzleEffect ? &authored_.muzzleEffect->transform() : authored_.towerTurretTrans;
    if (TrackPools* pools = WorldServices::Pools(); muzzle && pools)
        pools->FireEnemyBullet(*muzzle, currentAccuracy, towerConfig.DamageAmount());
}

void TowerController::TestRam() {
    if (!authored_.meshCollider) return;
    std::array<engine::Collider*, kRamResults> found{};
    const size_t count = engine::Physics::OverlapBoxNonAlloc(
        CenterPosition(), authored_.meshCollider->bounds().extents, found,
        engine::Quaternion(1.f, 0.f, 0.f, 0.f), authored_.playerLayerMask | authored_.shieldLayerMask);
    if (count == 0) return;
    // The shield bubble takes the ram for the tank: any collider of another tag spares it.
    const bool hull = std::all_of(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count),
                                  [](const engine::Collider* c) { return c->CompareTag("Player"); });
    if (TrackTank* player = WorldServices::Tank(); hull && player) player->OnTakeDamage(currentHealth);
    ExplodeAllBlocks();
    WorldServices::PlaySound(&SoundManager::EnemyExploded);
    if (EffectManager* effects = WorldServices::Effects())
        effects->CreateEnemyExplodeEffect(CenterPosition());
    sceneObject().SetActive(false);
}

void TowerController::OnTakeDamage(float damage) {
    if (isTakingDamage) return;
    WorldServices::PlaySound(&SoundManager::EnemyExploded);
    isTakingDamage = true;
    StartCoroutine(CRTakeDamage(damage));
}

engine::Routine TowerController::CRTakeDamage(float damage) {
    currentHealth -= damage;
    const float fill = std::clamp(currentHealth / totalHealth, 0.f, 1.f);
    if (authored_.healthSlider) authored_.healthSlider->SetFillAmount(fill);
    if (fill == 0.f) {
        WorldServices::PlaySound(&SoundManager::EnemyExploded);
        ExplodeAllBlocks();
        Destroy();
        co_return;
    }
    int destroyed = 0;
    recievedDamage += damage;
    while (recievedDamage > Share()) {
        recievedDamage -= Share();
        if (listTowerBodyController.empty()) {
            WorldServices::PlaySound(&SoundManager::EnemyExploded);
            Destroy();
            co_return;
        }
        WorldServices::PlaySound(&SoundManager::EnemyTakeDamage);
        TowerBodyController* lowest = listTowerBodyController.front();
        listTowerBodyController.erase(listTowerBodyController.begin());
        lowest->OnExplode();
        ++destroyed;
        co_await engine::NextFrame();
    }
    for (TowerBodyController* block : listTowerBodyController) block->MoveDown(destroyed);
    StartCoroutine(CRMoveTowerTopDown(destroyed));
    co_await engine::WaitForSeconds(kTakeDamageCooldown);
    isTakingDamage = false;
}

engine::Routine TowerController::CRMoveTowerTopDown(int destroyed) {
    if (authored_.towerTopTrans) co_await TowerBodyController::CRLower(*authored_.towerTopTrans, destroyed);
}

void TowerController::ExplodeAllBlocks() {
    for (TowerBodyController* block : listTowerBodyController) block->OnExplode();
    listTowerBodyController.clear();
}

void TowerController::Destroy() {
    ++destroyedByFireCount;
    if (isCreateBooster) BoosterController::DropAt(transform());
    if (EffectManager* effects = WorldServices::Effects())
        effects->CreateEnemyExplodeEffect(CenterPosition());
    // isTakingDamage stays set: nothing more reaches this life.
    sceneObject().SetActive(false);
}

}  // namespace Tindrel
