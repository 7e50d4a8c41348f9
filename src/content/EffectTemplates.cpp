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
#include "src/content/EffectMaterials.h"
#include "src/model/EnumText.h"

namespace Tindrel {

namespace {

using engine::Color;
using MaterialOf = const std::shared_ptr<engine::Material>& (*)();

// One burst of an effect: what it looks like and how it flies, written as a chain of settings.
// Colours run from the first to the second over each particle's life, sizes from the size to the
// size times its growth.
struct Layer {
    const char* name = "";
    MaterialOf material = &EffectMaterials::Hexagon;
    int count = 1;
    float speed = 0;
    float lifetime = 0.3f;
    float size = 1;
    float grow = 1;
    Color from = Color::White();
    Color to = Color::White();
    float gravity = 0;
    // Spread around the emitting direction in degrees: 180 flies all ways.
    float cone = 180;
    // Flies around +y rather than all ways (a child turned up; an effect's own root never turns).
    bool upward = false;
    // Seconds after the effect starts (smoke follows the flash).
    float delay = 0;

    explicit Layer(const char* layerName, MaterialOf shape = &EffectMaterials::Hexagon)
        : name(layerName), material(shape) {}
    Layer Count(int n, float flySpeed) const {
        return With([&](Layer& l) { l.count = n, l.speed = flySpeed; });
    }
    Layer Life(float seconds) const {
        return With([&](Layer& l) { l.lifetime = seconds; });
    }
    Layer Size(float start, float growth) const {
        return With([&](Layer& l) { l.size = start, l.grow = growth; });
    }
    Layer Colors(Color start, Color end) const {
        return With([&](Layer& l) { l.from = start, l.to = end; });
    }
    Layer Gravity(float g) const {
        return With([&](Layer& l) { l.gravity = g; });
    }
    Layer Upward(float spread) const {
        return With([&](Layer& l) { l.upward = true, l.cone = spread; });
    }
    Layer Delay(float seconds) const {
        return With([&](Layer& l) { l.delay = seconds; });
    }

private:
    template <class Change>
    Layer With(Change change) const {
        Layer copy = *this;
        change(copy);
        return copy;
    }
};

void AddSystem(engine::SceneObject& object, const Layer& layer) {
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

// The first layer sits on the root, the others on children named after them. Layers draw in this
// order, so the list runs from the back (smoke) to the front (the flash).
EffectManager::ParticleTemplate MakeEffect(std::string name, std::vector<Layer> layers) {
    return EffectManager::ParticleTemplate(std::move(name), [layers](engine::SceneObject& root) {
        AddSystem(root, layers.front());
        for (size_t i = 1; i < layers.size(); ++i) {
            engine::SceneObject* child = root.CreateChild(layers[i].name);
            if (layers[i].upward)
                child->transform().SetLocalRotation(
                    engine::Mathf::LookRotation(engine::Vector3(0, 1, 0), engine::Vector3(0, 0, 1)));
            AddSystem(*child, layers[i]);
        }
        return root.GetComponent<engine::ParticleSystem>();
    });
}

constexpr Color Fade(const Color& c) { return c.WithAlpha(0); }

// The palette of the effects: warm fire, gold coins, magnet red, shield cyan, grey smoke, dark steel.
constexpr Color kFlash = Color::Hex(0xFFF6C8);
constexpr Color kYellow = Color::Hex(0xFFD23F);
constexpr Color kOrange = Color::Hex(0xFF8A2A);
constexpr Color kRed = Color::Hex(0xFF4A1C);
constexpr Color kGold = Color::Hex(0xFFC93C);
constexpr Color kGoldLight = Color::Hex(0xFFF1A8);
constexpr Color kMagnet = Color::Hex(0xFF4B5C);
constexpr Color kSteel = Color::Hex(0xDCE6F5);
constexpr Color kShield = Color::Hex(0x4FD6FF);
constexpr Color kShieldDeep = Color::Hex(0x2A7BFF);
constexpr Color kSmoke = Color::Hex(0x7D828C);
constexpr Color kDebris = Color::Hex(0x3A3F4B);
constexpr Color kStone = Color::Hex(0xC2AE90);
constexpr Color kDust = Color::Hex(0xF2E6D0);
constexpr Color kWhite = Color::White();

// A fireball: a flash on top, a bright slow core in a faster ring of flames, sparks and debris
// flying out, and smoke rising behind once the flash is gone. `scale` sizes the whole blast.
std::vector<Layer> Explosion(float scale, int fire, const Layer& debris) {
    return {Layer("Smoke")
                .Count(fire / 2, 1.4f * scale)
                .Life(1.1f + 0.3f * scale)
                .Size(0.8f * scale, 2.8f)
                .Colors(kSmoke.WithAlpha(0.45f), Fade(kSmoke))
                .Gravity(-0.15f)
                .Delay(0.12f),
            debris,
            Layer("Fire")
                .Count(fire, 4.f * scale)
                .Life(0.55f)
                .Size(1.1f * scale, 0.2f)
                .Colors(kYellow, Fade(kRed))
                .Gravity(-0.3f),
            Layer("Core")
                .Count(fire / 2, 1.3f * scale)
                .Life(0.5f)
                .Size(1.5f * scale, 0.3f)
                .Colors(kFlash, Fade(kOrange))
                .Gravity(-0.4f),
            Layer("Sparks", &EffectMaterials::Diamond)
                .Count(fire, 8.5f * scale)
                .Life(0.35f)
                .Size(0.22f, 0.2f)
                .Colors(kGoldLight, Fade(kOrange))
                .Gravity(1.f),
            Layer("Flash", &EffectMaterials::Burst)
                .Life(0.16f)
                .Size(2.f * scale, 1.9f)
                .Colors(kFlash, Fade(kYellow))};
}

// A pick-up: glints all round, its own sparks rising, and a ring flashing out.
std::vector<Layer> PickUp(const Layer& sparks, const Color& glint, const Color& wave, const Color& waveEnd) {
    return {Layer("Glints", &EffectMaterials::Star)
                .Count(6, 1.9f)
                .Life(0.45f)
                .Size(0.42f, 0.f)
                .Colors(glint, Fade(glint)),
            sparks,
            Layer("Wave", &EffectMaterials::Ring).Life(0.35f).Size(0.95f, 2.3f).Colors(wave, Fade(waveEnd))};
}

}  // namespace

EffectManager::ParticleTemplate EffectTemplates::CollectCoinItem() {
    return MakeEffect("CollectCoinItemEffect", PickUp(Layer("Stars", &EffectMaterials::Star)
                                                          .Count(10, 3.4f)
                                                          .Life(0.6f)
                                                          .Size(0.6f, 0.2f)
                                                          .Colors(kGold, Fade(kGoldLight))
                                                          .Gravity(0.5f)
                                                          .Upward(50),
                                                      kWhite, kGoldLight, kGold));
}

EffectManager::ParticleTemplate EffectTemplates::CollectMagnetItem() {
    return MakeEffect("CollectMagnetItemEffect", PickUp(Layer("Shards", &EffectMaterials::Diamond)
                                                            .Count(12, 3.8f)
                                                            .Life(0.55f)
                                                            .Size(0.4f, 0.2f)
                                                            .Colors(kMagnet, Fade(kSteel))
                                                            .Gravity(0.8f)
                                                            .Upward(60),
                                                        kSteel, kMagnet, kMagnet));
}

EffectManager::ParticleTemplate EffectTemplates::CollectShieldItem() {
    return MakeEffect("CollectShieldItemEffect", PickUp(Layer("Cells")
                                                            .Count(10, 2.4f)
                                                            .Life(0.7f)
                                                            .Size(0.44f, 0.3f)
                                                            .Colors(kShield, Fade(kShieldDeep))
                                                            .Gravity(-0.2f)
                                                            .Upward(45),
                                                        kWhite, kShield, kShieldDeep));
}

EffectManager::ParticleTemplate EffectTemplates::BulletExplode() {
    return MakeEffect(
        "BulletExplodeEffect",
        {Layer("Puff")
             .Count(3, 0.7f)
             .Life(0.45f)
             .Size(0.3f, 2.2f)
             .Colors(kSmoke.WithAlpha(0.5f), Fade(kSmoke))
             .Gravity(-0.1f)
             .Delay(0.04f),
         Layer("Sparks", &EffectMaterials::Diamond)
             .Count(8, 5.5f)
             .Life(0.28f)
             .Size(0.22f, 0.25f)
             .Colors(kYellow, Fade(kRed))
             .Gravity(1.2f),
         Layer("Flash", &EffectMaterials::Burst).Life(0.1f).Size(0.7f, 1.8f).Colors(kFlash, Fade(kYellow))});
}

EffectManager::ParticleTemplate EffectTemplates::EnemyExplode() {
    return MakeEffect("EnemyExplodeEffect", Explosion(1.f, 12,
                                                      Layer("Debris", &EffectMaterials::Shard)
                                                          .Count(12, 7.5f)
                                                          .Life(1.1f)
                                                          .Size(0.45f, 0.7f)
                                                          .Colors(kDebris, kDebris.WithAlpha(0.2f))
                                                          .Gravity(1.6f)
                                                          .Upward(55)));
}

EffectManager::ParticleTemplate EffectTemplates::TowerBodyExplode() {
    // A block of the tower: stone chunks and a smaller blast.
    return MakeEffect("TowerBodyExplodeEffect", Explosion(0.7f, 8,
                                                          Layer("Chunks", &EffectMaterials::Shard)
                                                              .Count(10, 5.5f)
                                                              .Life(0.9f)
                                                              .Size(0.4f, 0.8f)
                                                              .Colors(kStone, kStone.WithAlpha(0.3f))
                                                              .Gravity(1.8f)
                                                              .Upward(70)));
}

EffectManager::ParticleTemplate EffectTemplates::PlayerExplode() {
    return MakeEffect("PlayerExplodeEffect", Explosion(1.3f, 18,
                                                       Layer("Debris", &EffectMaterials::Shard)
                                                           .Count(18, 9.f)
                                                           .Life(1.3f)
                                                           .Size(0.55f, 0.7f)
                                                           .Colors(kDebris, kDebris.WithAlpha(0.2f))
                                                           .Gravity(1.8f)
                                                           .Upward(50)));
}

EffectManager::ParticleTemplate EffectTemplates::ObstacleForce() {
    // The obstacle stands on the ground, so the shield's hit flashes rather than rings.
    return MakeEffect(
        "ObstacleForceEffect",
        {Layer("Dust")
             .Count(6, 1.4f)
             .Life(0.8f)
             .Size(0.55f, 2.4f)
             .Colors(kDust.WithAlpha(0.55f), Fade(kDust))
             .Gravity(-0.1f)
             .Upward(60)
             .Delay(0.05f),
         Layer("Sparks", &EffectMaterials::Star)
             .Count(10, 5.f)
             .Life(0.35f)
             .Size(0.42f, 0.f)
             .Colors(kWhite, Fade(kShield))
             .Gravity(0.6f),
         Layer("Flash", &EffectMaterials::Burst).Life(0.14f).Size(1.2f, 1.8f).Colors(kWhite, Fade(kShield))});
}

engine::Template<BoosterEffectController> EffectTemplates::BoosterEffect(BoosterType boosterType) {
    // Sparks of the booster's colour rise round the tank as its amount floats up above it.
    const Color color = BoosterLook::ColorOf(boosterType);
    const Layer sparks = Layer("Sparks", &EffectMaterials::Star)
                             .Count(14, 3.2f)
                             .Life(0.8f)
                             .Size(0.45f, 0.1f)
                             .Colors(color, Fade(kWhite))
                             .Gravity(-0.4f)
                             .Upward(40);
    const std::string name = std::string(ToString(boosterType)) + "_Effect";
    return engine::Template<BoosterEffectController>(name, [boosterType, sparks](engine::SceneObject& root) {
        engine::SceneObject* burst = root.CreateChild("Burst");
        burst->transform().SetLocalRotation(
            engine::Mathf::LookRotation(engine::Vector3(0, 1, 0), engine::Vector3(0, 0, 1)));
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
