#include "src/effects/EffectManager.h"

#include "engine/core/Assert.h"
#include "engine/core/RoutineReserve.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "src/effects/BoosterEffectController.h"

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

EffectManager::EffectManager(Authored authored) : authored_(std::move(authored)) {}

void EffectManager::Awake() {
    if (EffectManager* older = instance.get(); older && older != this)
        engine::SceneObject::Destroy(&older->sceneObject());
    instance = this;
}

void EffectManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void EffectManager::CreateCollectCoinItemEffect(const engine::Vector3& pos) {
    CreateEffect(authored_.collectCoinItemEffectTemplate, listCollectCoinItemEffect, pos);
}
void EffectManager::CreateCollectMagnetItemEffect(const engine::Vector3& pos) {
    CreateEffect(authored_.collectMagnetItemEffectTemplate, listCollectMagnetItemEffect, pos);
}
void EffectManager::CreateCollectShieldItemEffect(const engine::Vector3& pos) {
    CreateEffect(authored_.collectShieldItemEffectTemplate, listCollectShieldItemEffect, pos);
}
void EffectManager::CreateBulletExplodeEffect(const engine::Vector3& pos) {
    CreateEffect(authored_.bulletExplodeEffectTemplate, listBulletExplodeEffect, pos);
}
void EffectManager::CreateEnemyExplodeEffect(const engine::Vector3& pos) {
    CreateEffect(authored_.enemyExplodeEffectTemplate, listEnemyExplodeEffect, pos);
}
void EffectManager::CreateTowerBodyExplodeEffect(const engine::Vector3& pos) {
    CreateEffect(authored_.towerBodyExplodeEffectTemplate, listTowerBodyExplodeEffect, pos);
}
void EffectManager::CreatePlayerExplodeEffect(const engine::Vector3& pos) {
    CreateEffect(authored_.playerExplodeEffectTemplate, listPlayerExplodeEffect, pos);
}
void EffectManager::CreateObstacleForceEffect(const engine::Vector3& pos) {
    CreateEffect(authored_.obstacleForceEffectTemplate, listObstacleForceEffect, pos);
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
        if (!ENGINE_ASSERT(par, "a template for every effect shown")) return;
        par->sceneObject().SetActive(false);
        pool.push_back(par);
    }
    par->transform().SetPosition(pos);
    par->sceneObject().SetActive(true);
    StartCoroutine(CRPlayParticle(par));
}

void EffectManager::Prewarm(const RunBudget::Effects& counts, engine::Transform* tank) {
    const auto grow = [](const ParticleTemplate& t, std::vector<engine::ParticleSystem*>& pool,
                         size_t count) {
        while (pool.size() < count) {
            engine::ParticleSystem* par = engine::Instantiate(t);
            if (!par) return;
            par->sceneObject().SetActive(false);
            pool.push_back(par);
        }
    };
    grow(authored_.collectCoinItemEffectTemplate, listCollectCoinItemEffect, counts.collectCoin);
    grow(authored_.collectMagnetItemEffectTemplate, listCollectMagnetItemEffect, counts.collectMagnet);
    grow(authored_.collectShieldItemEffectTemplate, listCollectShieldItemEffect, counts.collectShield);
    grow(authored_.bulletExplodeEffectTemplate, listBulletExplodeEffect, counts.bulletExplode);
    grow(authored_.enemyExplodeEffectTemplate, listEnemyExplodeEffect, counts.enemyExplode);
    grow(authored_.towerBodyExplodeEffectTemplate, listTowerBodyExplodeEffect, counts.towerBodyExplode);
    grow(authored_.playerExplodeEffectTemplate, listPlayerExplodeEffect, counts.playerExplode);
    grow(authored_.obstacleForceEffectTemplate, listObstacleForceEffect, counts.obstacleForce);
    for (const auto& t : authored_.boosterEffectControllerTemplates) {
        const BoosterEffectController* prototype = t.prototype();
        if (!prototype) continue;
        size_t have = 0;
        for (const BoosterEffectController* e : listBoosterEffectController)
            have += e->BoosterType() == prototype->BoosterType() ? 1 : 0;
        for (; have < counts.boosterPerKind; ++have) {
            BoosterEffectController* effect = engine::Instantiate(t);
            if (!effect) break;
            effect->sceneObject().SetActive(false);
            listBoosterEffectController.push_back(effect);
        }
    }
    // A booster effect rides on the tank: room for all of them among the tank's children.
    if (tank) tank->sceneObject().ReserveChildren(tank->childCount() + listBoosterEffectController.size());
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

void EffectManager::CreateBoosterEffect(BoosterType boosterType, float boostAmount, engine::Transform* tank) {
    BoosterEffectController* effect = nullptr;
    for (BoosterEffectController* clone : listBoosterEffectController)
        if (!clone->sceneObject().activeSelf() && clone->BoosterType() == boosterType) {
            effect = clone;
            break;
        }
    if (!effect) {
        for (const auto& t : authored_.boosterEffectControllerTemplates)
            if (const BoosterEffectController* prototype = t.prototype();
                prototype && prototype->BoosterType() == boosterType) {
                effect = engine::Instantiate(t);
                break;
            }
        if (!ENGINE_ASSERT(effect, "a template for every booster effect shown")) return;
        effect->sceneObject().SetActive(false);
        listBoosterEffectController.push_back(effect);
    }
    if (tank) effect->transform().SetParent(tank);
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
