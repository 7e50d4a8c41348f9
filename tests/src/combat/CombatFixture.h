#pragma once

#include <string>

#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "src/combat/BulletController.h"
#include "src/combat/CrosshairController.h"
#include "src/combat/PoolManager.h"
#include "src/combat/TankFixture.h"
#include "src/content/BulletTemplate.h"
#include "src/content/EffectTemplates.h"
#include "src/effects/EffectManager.h"
#include "src/model/Layers.h"
#include "src/world/TowerController.h"

// The tank's run with the real bullet and effects, and pools holding the bullet and a bare tower: the
// real TowerController on the Enemy layer with a turret and one block, a child collider, so a hit on the
// block reaches the tower through its root.
class CombatFixture : public TankFixture {
protected:
    static constexpr float kBlockHeight = 2.f;

    void AddCombat() {
        Tindrel::PoolManager::Authored pools;
        pools.bulletControllerTemplate = BulletTemplate();
        pools.towerControllerTemplate = TowerTemplate();
        pools_ = scene().CreateObject("PoolManager")->AddComponent<Tindrel::PoolManager>(std::move(pools));
        effects_ = Tindrel::EffectTemplates::AddEffectManager(scene());
    }
    void StartCombatRun() {
        BuildScene();
        AddCombat();
        run_ = scene()
                   .CreateObject("IngameManager")
                   ->AddComponent<Tindrel::IngameManager>(Tindrel::IngameManager::Authored{});
        StepUntil([&] { return tank_->PlayerState() == Tindrel::PlayerState::Player_Living; });
    }

    // A live tower from the pool standing at (x, z).
    Tindrel::TowerController* PlaceTower(float x, float z) {
        Tindrel::TowerController* tower = pools_->GetTowerController();
        tower->transform().SetPosition(engine::Vector3(x, 0.f, z));
        tower->sceneObject().SetActive(true);
        tower->OnSetup(Tindrel::TowerLevel::LEVEL_1, 0.f);
        return tower;
    }

    // Sets the tank's rate of fire through a booster (rounded, as the booster does).
    void SetBulletsPerMinute(int perMinute) {
        tank_->HandleCollectBooster(Tindrel::BoosterType::FIRERATE_BOOSTER,
                                    float(perMinute - tank_->CurrentBullet()));
    }

    // A bullet from the pool at a point, facing a direction, set up and flying.
    Tindrel::BulletController* Shoot(Tindrel::BulletType type, float damage, engine::Vector3 from,
                                     engine::Vector3 toward) {
        Tindrel::BulletController* bullet = pools_->GetBulletController();
        bullet->transform().SetPosition(from);
        bullet->transform().SetForward(toward);
        bullet->sceneObject().SetActive(true);
        bullet->OnSetup(type, damage);
        return bullet;
    }

    size_t ActiveExplosions() const {
        size_t n = 0;
        for (const engine::ParticleSystem* e : effects_->ListBulletExplodeEffect())
            n += e->sceneObject().activeSelf() ? 1 : 0;
        return n;
    }

    Tindrel::PoolManager* pools_ = nullptr;
    Tindrel::EffectManager* effects_ = nullptr;

private:
    static const engine::Template<Tindrel::BulletController>& BulletTemplate() {
        static const engine::Template<Tindrel::BulletController> t = Tindrel::BulletTemplate::Make();
        return t;
    }
    static const engine::Template<Tindrel::TowerController>& TowerTemplate() {
        static const engine::Template<Tindrel::TowerController> t("Tower", [](engine::SceneObject& root) {
            root.SetLayer(Tindrel::Layers::Enemy);
            engine::SceneObject* block = root.CreateChild("Block");
            block->SetLayer(Tindrel::Layers::Enemy);
            block->AddComponent<engine::BoxCollider>(engine::Vector3(2.f, kBlockHeight, 2.f),
                                                     engine::Vector3(0.f, kBlockHeight * 0.5f, 0.f));
            engine::SceneObject* turret = root.CreateChild("Turret");
            turret->transform().SetLocalPosition(engine::Vector3(0.f, kBlockHeight + 0.5f, 0.f));
            Tindrel::TowerController::Authored a;
            a.towerTurretTrans = &turret->transform();
            return root.AddComponent<Tindrel::TowerController>(a);
        });
        return t;
    }
};
