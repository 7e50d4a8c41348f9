#include "src/content/EffectTemplates.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "src/content/BoosterLook.h"
#include "src/content/Tunables.h"
#include "src/model/EnumText.h"

namespace Tindrel {

namespace {

using engine::Color;

void AddSystem(engine::SceneObject& object, const EffectLayer& layer) {
    engine::ParticleSystem::Settings s;
    s.duration = layer.delay + 0.05f;
    s.looping = false;
    s.playOnAwake = false;
    s.rateOverTime = 0;
    s.bursts = {{layer.delay, layer.count}};
    s.maxParticles = layer.count;
    s.startLifetime = layer.lifetime;
    s.startSpeed = layer.speed;
    s.startSize = layer.size;
    s.sizeAtStart = 1;
    s.sizeAtEnd = layer.grow;
    s.startColor = Color::White();
    s.colorAtStart = layer.from;
    s.colorAtEnd = layer.to;
    s.gravityModifier = layer.gravity;
    s.coneAngle = layer.cone;
    auto* system = object.AddComponent<engine::ParticleSystem>(std::move(s));
    system->SetMaterial(layer.material());
}

// Turned so the particles leave around +y.
void TurnUp(engine::SceneObject& object) {
    object.transform().SetLocalRotation(
        engine::Mathf::LookRotation(engine::Vector3(0, 1, 0), engine::Vector3(0, 0, 1)));
}

// The first layer sits on the root, the others on children named after them. Layers draw in this
// order, so the list runs from the back (smoke) to the front (the flash).
EffectManager::ParticleTemplate MakeEffect(std::string name, std::vector<EffectLayer> layers) {
    return EffectManager::ParticleTemplate(std::move(name), [layers](engine::SceneObject& root) {
        AddSystem(root, layers.front());
        for (size_t i = 1; i < layers.size(); ++i) {
            engine::SceneObject* child = root.CreateChild(layers[i].name);
            if (layers[i].upward) TurnUp(*child);
            AddSystem(*child, layers[i]);
        }
        return root.GetComponent<engine::ParticleSystem>();
    });
}

}  // namespace

EffectManager::ParticleTemplate EffectTemplates::CollectCoinItem() {
    return MakeEffect("CollectCoinItemEffect", Tunables::Load()->collectCoinItemEffect);
}

EffectManager::ParticleTemplate EffectTemplates::CollectMagnetItem() {
    return MakeEffect("CollectMagnetItemEffect", Tunables::Load()->collectMagnetItemEffect);
}

EffectManager::ParticleTemplate EffectTemplates::CollectShieldItem() {
    return MakeEffect("CollectShieldItemEffect", Tunables::Load()->collectShieldItemEffect);
}

EffectManager::ParticleTemplate EffectTemplates::BulletExplode() {
    return MakeEffect("BulletExplodeEffect", Tunables::Load()->bulletExplodeEffect);
}

EffectManager::ParticleTemplate EffectTemplates::EnemyExplode() {
    return MakeEffect("EnemyExplodeEffect", Tunables::Load()->enemyExplodeEffect);
}

EffectManager::ParticleTemplate EffectTemplates::TowerBodyExplode() {
    return MakeEffect("TowerBodyExplodeEffect", Tunables::Load()->towerBodyExplodeEffect);
}

EffectManager::ParticleTemplate EffectTemplates::PlayerExplode() {
    return MakeEffect("PlayerExplodeEffect", Tunables::Load()->playerExplodeEffect);
}

EffectManager::ParticleTemplate EffectTemplates::ObstacleForce() {
    return MakeEffect("ObstacleForceEffect", Tunables::Load()->obstacleForceEffect);
}

engine::Template<BoosterEffectController> EffectTemplates::BoosterEffect(BoosterType boosterType) {
    // Sparks of the booster's colour rise round the tank as its amount floats up above it.
    EffectLayer sparks = Tunables::Load()->boosterEffect;
    sparks.from = BoosterLook::ColorOf(boosterType);
    const std::string name = std::string(ToString(boosterType)) + "_Effect";
    return engine::Template<BoosterEffectController>(name, [boosterType, sparks](engine::SceneObject& root) {
        engine::SceneObject* burst = root.CreateChild("Burst");
        TurnUp(*burst);
        AddSystem(*burst, sparks);
        const BoosterLook::Label label = BoosterLook::AddLabel(root, boosterType, 1.6f);
        BoosterEffectController::Authored authored;
        authored.boosterType = boosterType;
        authored.canvasTrans = label.canvas;
        authored.boosterEffect = burst->GetComponent<engine::ParticleSystem>();
        authored.canvasGroup = label.canvas->sceneObject().AddComponent<engine::CanvasGroup>();
        authored.amountText = label.amount;
        return root.AddComponent<BoosterEffectController>(authored);
    });
}

std::vector<engine::Template<BoosterEffectController>> EffectTemplates::BoosterEffects() {
    std::vector<engine::Template<BoosterEffectController>> all;
    for (std::string_view name : kBoosterTypeNames)
        all.push_back(BoosterEffect(*FromString<BoosterType>(name)));
    return all;
}

EffectManager::Authored EffectTemplates::All() {
    EffectManager::Authored authored;
    authored.collectCoinItemEffectTemplate = CollectCoinItem();
    authored.collectMagnetItemEffectTemplate = CollectMagnetItem();
    authored.collectShieldItemEffectTemplate = CollectShieldItem();
    authored.bulletExplodeEffectTemplate = BulletExplode();
    authored.enemyExplodeEffectTemplate = EnemyExplode();
    authored.towerBodyExplodeEffectTemplate = TowerBodyExplode();
    authored.playerExplodeEffectTemplate = PlayerExplode();
    authored.obstacleForceEffectTemplate = ObstacleForce();
    authored.boosterEffectControllerTemplates = BoosterEffects();
    return authored;
}

EffectManager* EffectTemplates::AddEffectManager(engine::Scene& scene) {
    return scene.CreateObject("EffectManager")->AddComponent<EffectManager>(All());
}

}  // namespace Tindrel
