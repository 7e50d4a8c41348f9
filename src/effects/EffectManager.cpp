#include "src/effects/EffectManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RoutineReserve.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "src/combat/BulletController.h"
#include "src/combat/PlayerController.h"
#include "src/combat/PoolManager.h"
#include "src/world/BoosterEffectController.h"
#include "src/world/ItemController.h"

namespace Tindrel {

namespace {

// Restarts every system of an effect from nothing: a reused clone must not show its last particles.
void PlayTree(engine::SceneObject& object) {
    for (const auto& component : object.components())
        if (auto* system = dynamic_cast<engine::ParticleSystem*>(component.get())) {
            system->Clear();
            system->Play();
        }
    for (size_t i = 0; i < object.childCount(); ++i) {
        engine::SceneObject& child = *object.GetChild(i);
        if (child.activeSelf()) PlayTree(child);
    }
}

}  // namespace

EffectManager::EffectManager(Authored authored)
    : collectCoinItemEffectTemplate(std::move(authored.collectCoinItemEffectTemplate)),
      collectMagnetItemEffectTemplate(std::move(authored.collectMagnetItemEffectTemplate)),
      collectShieldItemEffectTemplate(std::move(authored.collectShieldItemEffectTemplate)),
      bulletExplodeEffectTemplate(std::move(authored.bulletExplodeEffectTemplate)),
      enemyExplodeEffectTemplate(std::move(authored.enemyExplodeEffectTemplate)),
      towerBodyExplodeEffectTemplate(std::move(authored.towerBodyExplodeEffectTemplate)),
      playerExplodeEffectTemplate(std::move(authored.playerExplodeEffectTemplate)),
      obstacleForceEffectTemplate(std::move(authored.obstacleForceEffectTemplate)),
      boosterEffectControllerTemplates(std::move(authored.boosterEffectControllerTemplates)) {}

void EffectManager::Awake() {
    if (EffectManager* older = instance.get(); older && older != this)
        engine::SceneObject::Destroy(&older->sceneObject());
    instance = this;
}

void EffectManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void EffectManager::CreateCollectCoinItemEffect(const engine::Vector3& pos) {
    CreateEffect(collectCoinItemEffectTemplate, listCollectCoinItemEffect, pos);
}
void EffectManager::CreateCollectMagnetItemEffect(const engine::Vector3& pos) {
    CreateEffect(collectMagnetItemEffectTemplate, listCollectMagnetItemEffect, pos);
}
void EffectManager::CreateCollectShieldItemEffect(const engine::Vector3& pos) {
    CreateEffect(collectShieldItemEffectTemplate, listCollectShieldItemEffect, pos);
}
void EffectManager::CreateBulletExplodeEffect(const engine::Vector3& pos) {
    CreateEffect(bulletExplodeEffectTemplate, listBulletExplodeEffect, pos);
}
void EffectManager::CreateEnemyExplodeEffect(const engine::Vector3& pos) {
    CreateEffect(enemyExplodeEffectTemplate, listEnemyExplodeEffect, pos);
}
void EffectManager::CreateTowerBodyExplodeEffect(const engine::Vector3& pos) {
    CreateEffect(towerBodyExplodeEffectTemplate, listTowerBodyExplodeEffect, pos);
}
void EffectManager::CreatePlayerExplodeEffect(const engine::Vector3& pos) {
    CreateEffect(playerExplodeEffectTemplate, listPlayerExplodeEffect, pos);
}
void EffectManager::CreateObstacleForceEffect(const engine::Vector3& pos) {
    CreateEffect(obstacleForceEffectTemplate, listObstacleForceEffect, pos);
}

void EffectManager::CreateEffect(const ParticleTemplate& effectTemplate,
                                 std::vector<engine::ParticleSystem*>& pool, const engine::Vector3& pos) {
    engine::ParticleSystem* par = nullptr;
    for (engine::ParticleSystem* clone : pool)
        if (!clone->sceneObject().activeSelf()) {
            par = clone;
            break;
        }
    if (!par) {
        par = engine::Instantiate(effectTemplate);
        if (!par) return;  // a kind without a template shows nothing
        par->sceneObject().SetActive(false);
        pool.push_back(par);
    }
    par->transform().SetPosition(pos);
    par->sceneObject().SetActive(true);
    StartCoroutine(CRPlayParticle(par));
}

namespace {

// Enough for the bursts a busy stretch of track sets off within an effect's two seconds: a pick-up
// for every coin laid at once, an explosion for every bullet in flight, a few of the rest.
constexpr size_t kPerKind = 6, kBoosterPerKind = 2, kPickUps = 2, kPlayerExplosions = 1;

}  // namespace

std::vector<std::pair<std::string_view, size_t>> EffectManager::MaxNeed(const LevelConfiguration& level,
                                                                        const PoolManager& pools,
                                                                        int platformsAhead) {
    const PoolManager::Need track = PoolManager::RecordNeed(level, platformsAhead);
    const auto top = [](int min, int max) { return max > min ? max - 1 : min; };
    const auto n = [](int v) { return static_cast<size_t>(std::max(v, 0)); };
    // The platforms whose objects an effect's life can reach: the window, and those the tank lays
    // while it plays, at its top speed.
    const float length = pools.PlatformSize().z;
    const float reach =
        static_cast<float>(top(level.MinPlayerMovementSpeed(), level.MaxPlayerMovementSpeed())) *
        kParticleLifetime;
    const size_t platforms =
        n(track.platforms) +
        (length > 0.f ? static_cast<size_t>(std::ceil(reach / length)) : n(track.platforms));
    // Per platform of the window, as the track's own need counts them.
    const auto per = [&track, n](int total) {
        return track.platforms > 0 ? (n(total) + n(track.platforms) - 1) / n(track.platforms) : 0;
    };
    // A blast for every shot that can land within an effect's life: those in the air, and those fired.
    const size_t shots = n(PoolManager::ShotsWithin(level, track.towers, track.enemies,
                                                    BulletController::kMaxFlightTime + kParticleLifetime));
    const size_t coinsLaid = n(track.coins);
    const size_t bulletPool = std::max(
        n(track.bullets),
        n(PoolManager::ShotsWithin(level, track.towers, track.enemies, BulletController::kMaxFlightTime)));
    // A run has one revive, so the tank explodes twice at most.
    constexpr size_t kDeaths = 2;
    return {
        {"listCollectCoinItemEffect", std::max({kPerKind, coinsLaid, platforms * per(track.coins)})},
        {"listCollectMagnetItemEffect", std::max(kPickUps, platforms * per(track.magnets))},
        {"listCollectShieldItemEffect", std::max(kPickUps, platforms * per(track.shields))},
        {"listBulletExplodeEffect", std::max({kPerKind * 2, bulletPool, shots})},
        {"listEnemyExplodeEffect", std::max(kPerKind, platforms * (per(track.towers) + per(track.enemies)))},
        {"listTowerBodyExplodeEffect",
         std::max(kPerKind * 2, platforms * per(track.towers) * n(track.blocksPerTower))},
        {"listPlayerExplodeEffect", std::max(kPlayerExplosions, kDeaths)},
        {"listObstacleForceEffect", std::max(kPerKind, platforms * per(track.obstacles))},
    };
}

void EffectManager::Prewarm() {
    size_t coins = kPerKind, bullets = kPerKind * 2;
    if (const PoolManager* pools = PoolManager::Instance()) {
        size_t laid = 0;
        for (const auto& e : pools->ListItemController().entries())
            laid += e.component->ItemType() == ItemType::COIN ? 1 : 0;
        coins = std::max(coins, laid);
        bullets = std::max(bullets, pools->ListBulletController().size());
    }
    const auto grow = [](const ParticleTemplate& t, std::vector<engine::ParticleSystem*>& pool,
                         size_t count) {
        while (pool.size() < count) {
            engine::ParticleSystem* par = engine::Instantiate(t);
            if (!par) return;
            par->sceneObject().SetActive(false);
            pool.push_back(par);
        }
    };
    grow(collectCoinItemEffectTemplate, listCollectCoinItemEffect, coins);
    grow(collectMagnetItemEffectTemplate, listCollectMagnetItemEffect, kPickUps);
    grow(collectShieldItemEffectTemplate, listCollectShieldItemEffect, kPickUps);
    grow(bulletExplodeEffectTemplate, listBulletExplodeEffect, bullets);
    grow(enemyExplodeEffectTemplate, listEnemyExplodeEffect, kPerKind);
    grow(towerBodyExplodeEffectTemplate, listTowerBodyExplodeEffect, kPerKind * 2);
    grow(playerExplodeEffectTemplate, listPlayerExplodeEffect, kPlayerExplosions);
    grow(obstacleForceEffectTemplate, listObstacleForceEffect, kPerKind);
    for (const auto& t : boosterEffectControllerTemplates) {
        const BoosterEffectController* prototype = t.prototype();
        if (!prototype) continue;
        size_t have = 0;
        for (const BoosterEffectController* e : listBoosterEffectController)
            have += e->BoosterType() == prototype->BoosterType() ? 1 : 0;
        for (; have < kBoosterPerKind; ++have) {
            BoosterEffectController* effect = engine::Instantiate(t);
            if (!effect) break;
            effect->sceneObject().SetActive(false);
            listBoosterEffectController.push_back(effect);
        }
    }
    // A booster effect rides on the tank: room for all of them among the tank's children.
    if (PlayerController* player = PlayerController::Instance())
        player->sceneObject().ReserveChildren(player->sceneObject().childCount() +
                                              listBoosterEffectController.size());
}

void EffectManager::ReserveRoutines(engine::RoutineReserve& reserve) {
    // One playing routine per clone: a clone is only played again once its routine has freed it.
    size_t clones = 0;
    for (const auto* pool : {&listCollectCoinItemEffect, &listCollectMagnetItemEffect,
                             &listCollectShieldItemEffect, &listBulletExplodeEffect, &listEnemyExplodeEffect,
                             &listTowerBodyExplodeEffect, &listPlayerExplodeEffect, &listObstacleForceEffect})
        clones += pool->size();
    reserve.Add(CRPlayParticle(nullptr), clones);
}

void EffectManager::CreateBoosterEffect(BoosterType boosterType, float boostAmount) {
    BoosterEffectController* effect = nullptr;
    for (BoosterEffectController* clone : listBoosterEffectController)
        if (!clone->sceneObject().activeSelf() && clone->BoosterType() == boosterType) {
            effect = clone;
            break;
        }
    if (!effect) {
        for (const auto& t : boosterEffectControllerTemplates)
            if (const BoosterEffectController* prototype = t.prototype();
                prototype && prototype->BoosterType() == boosterType) {
                effect = engine::Instantiate(t);
                break;
            }
        if (!effect) return;  // a type without a template shows nothing
        effect->sceneObject().SetActive(false);
        listBoosterEffectController.push_back(effect);
    }
    if (PlayerController* player = PlayerController::Instance())
        effect->transform().SetParent(&player->transform());
    effect->transform().SetLocalPosition(engine::Vector3(0.f, 0.02f, 0.f));
    effect->sceneObject().SetActive(true);
    effect->OnSetup(boostAmount);
}

engine::Routine EffectManager::CRPlayParticle(engine::ParticleSystem* par) {
    PlayTree(par->sceneObject());
    co_await engine::WaitForSeconds(kParticleLifetime);
    par->sceneObject().SetActive(false);
}

}  // namespace Tindrel
