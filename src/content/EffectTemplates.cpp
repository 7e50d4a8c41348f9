#include "src/content/EffectTemplates.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "src/content/EffectMaterials.h"

namespace Tindrel {

namespace {

using engine::Color;
using MaterialOf = const std::shared_ptr<engine::Material>& (*)();

// One burst of an effect: what it looks like and how it flies. Colours run from `from` to `to`
// over each particle's life, sizes from `size` to `size * grow`.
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

Color Fade(const Color& c) { return c.WithAlpha(0); }

// The palette of the effects: warm fire, gold coins, magnet red, shield cyan, dark steel.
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

}  // namespace

EffectManager::ParticleTemplate EffectTemplates::CollectCoinItem() {
    return MakeEffect("CollectCoinItemEffect", {{.name = "Glints",
                                                 .material = &EffectMaterials::Diamond,
                                                 .count = 8,
                                                 .speed = 1.8f,
                                                 .lifetime = 0.45f,
                                                 .size = 0.26f,
                                                 .grow = 0.f,
                                                 .from = Color::White(),
                                                 .to = Fade(kGold)},
                                                {.name = "Stars",
                                                 .material = &EffectMaterials::Star,
                                                 .count = 10,
                                                 .speed = 3.4f,
                                                 .lifetime = 0.6f,
                                                 .size = 0.6f,
                                                 .grow = 0.2f,
                                                 .from = kGold,
                                                 .to = Fade(kGoldLight),
                                                 .gravity = 0.5f,
                                                 .cone = 50,
                                                 .upward = true},
                                                {.name = "Wave",
                                                 .material = &EffectMaterials::Ring,
                                                 .lifetime = 0.3f,
                                                 .size = 0.9f,
                                                 .grow = 2.6f,
                                                 .from = kGoldLight,
                                                 .to = Fade(kGold)}});
}

EffectManager::ParticleTemplate EffectTemplates::CollectMagnetItem() {
    return MakeEffect("CollectMagnetItemEffect", {{.name = "Glints",
                                                   .material = &EffectMaterials::Star,
                                                   .count = 6,
                                                   .speed = 2.f,
                                                   .lifetime = 0.4f,
                                                   .size = 0.42f,
                                                   .grow = 0.f,
                                                   .from = kSteel,
                                                   .to = Fade(Color::White())},
                                                  {.name = "Shards",
                                                   .material = &EffectMaterials::Diamond,
                                                   .count = 12,
                                                   .speed = 3.8f,
                                                   .lifetime = 0.55f,
                                                   .size = 0.4f,
                                                   .grow = 0.2f,
                                                   .from = kMagnet,
                                                   .to = Fade(kSteel),
                                                   .gravity = 0.8f,
                                                   .cone = 60,
                                                   .upward = true},
                                                  {.name = "Wave",
                                                   .material = &EffectMaterials::Ring,
                                                   .lifetime = 0.35f,
                                                   .size = 0.9f,
                                                   .grow = 3.8f,
                                                   .from = kMagnet,
                                                   .to = Fade(kMagnet)}});
}

EffectManager::ParticleTemplate EffectTemplates::CollectShieldItem() {
    return MakeEffect("CollectShieldItemEffect", {{.name = "Glints",
                                                   .material = &EffectMaterials::Star,
                                                   .count = 6,
                                                   .speed = 1.8f,
                                                   .lifetime = 0.45f,
                                                   .size = 0.42f,
                                                   .grow = 0.f,
                                                   .from = Color::White(),
                                                   .to = Fade(kShield)},
                                                  {.name = "Cells",
                                                   .count = 10,
                                                   .speed = 2.4f,
                                                   .lifetime = 0.7f,
                                                   .size = 0.44f,
                                                   .grow = 0.3f,
                                                   .from = kShield,
                                                   .to = Fade(kShieldDeep),
                                                   .gravity = -0.2f,
                                                   .cone = 45,
                                                   .upward = true},
                                                  {.name = "Wave",
                                                   .material = &EffectMaterials::Ring,
                                                   .lifetime = 0.4f,
                                                   .size = 1.1f,
                                                   .grow = 3.6f,
                                                   .from = kShield,
                                                   .to = Fade(kShieldDeep)}});
}

EffectManager::ParticleTemplate EffectTemplates::BulletExplode() {
    return MakeEffect("BulletExplodeEffect", {{.name = "Puff",
                                               .count = 3,
                                               .speed = 0.7f,
                                               .lifetime = 0.45f,
                                               .size = 0.3f,
                                               .grow = 2.2f,
                                               .from = kSmoke.WithAlpha(0.5f),
                                               .to = Fade(kSmoke),
                                               .gravity = -0.1f,
                                               .delay = 0.04f},
                                              {.name = "Sparks",
                                               .material = &EffectMaterials::Diamond,
                                               .count = 8,
                                               .speed = 5.5f,
                                               .lifetime = 0.28f,
                                               .size = 0.22f,
                                               .grow = 0.25f,
                                               .from = kYellow,
                                               .to = Fade(kRed),
                                               .gravity = 1.2f},
                                              {.name = "Flash",
                                               .material = &EffectMaterials::Burst,
                                               .lifetime = 0.1f,
                                               .size = 0.7f,
                                               .grow = 1.8f,
                                               .from = kFlash,
                                               .to = Fade(kYellow)}});
}

EffectManager::ParticleTemplate EffectTemplates::EnemyExplode() {
    return MakeEffect("EnemyExplodeEffect", {{.name = "Smoke",
                                              .count = 8,
                                              .speed = 1.4f,
                                              .lifetime = 1.3f,
                                              .size = 0.8f,
                                              .grow = 2.8f,
                                              .from = kSmoke.WithAlpha(0.45f),
                                              .to = Fade(kSmoke),
                                              .gravity = -0.15f,
                                              .delay = 0.12f},
                                             {.name = "Debris",
                                              .material = &EffectMaterials::Shard,
                                              .count = 12,
                                              .speed = 7.5f,
                                              .lifetime = 1.1f,
                                              .size = 0.45f,
                                              .grow = 0.7f,
                                              .from = kDebris,
                                              .to = kDebris.WithAlpha(0.2f),
                                              .gravity = 1.6f,
                                              .cone = 55,
                                              .upward = true},
                                             {.name = "Fire",
                                              .count = 16,
                                              .speed = 4.f,
                                              .lifetime = 0.55f,
                                              .size = 1.2f,
                                              .grow = 0.2f,
                                              .from = kYellow,
                                              .to = Fade(kRed),
                                              .gravity = -0.3f},
                                             {.name = "Sparks",
                                              .material = &EffectMaterials::Diamond,
                                              .count = 14,
                                              .speed = 8.5f,
                                              .lifetime = 0.35f,
                                              .size = 0.22f,
                                              .grow = 0.2f,
                                              .from = kGoldLight,
                                              .to = Fade(kOrange),
                                              .gravity = 1.f},
                                             {.name = "Flash",
                                              .material = &EffectMaterials::Burst,
                                              .lifetime = 0.16f,
                                              .size = 2.f,
                                              .grow = 1.9f,
                                              .from = kFlash,
                                              .to = Fade(kYellow)}});
}

EffectManager::ParticleTemplate EffectTemplates::TowerBodyExplode() {
    return MakeEffect("TowerBodyExplodeEffect", {{.name = "Dust",
                                                  .count = 5,
                                                  .speed = 1.f,
                                                  .lifetime = 1.f,
                                                  .size = 0.6f,
                                                  .grow = 2.6f,
                                                  .from = kDust.WithAlpha(0.55f),
                                                  .to = Fade(kDust),
                                                  .gravity = -0.1f,
                                                  .delay = 0.08f},
                                                 {.name = "Chunks",
                                                  .material = &EffectMaterials::Shard,
                                                  .count = 10,
                                                  .speed = 5.5f,
                                                  .lifetime = 0.9f,
                                                  .size = 0.4f,
                                                  .grow = 0.8f,
                                                  .from = kStone,
                                                  .to = kStone.WithAlpha(0.3f),
                                                  .gravity = 1.8f,
                                                  .cone = 70,
                                                  .upward = true},
                                                 {.name = "Fire",
                                                  .count = 8,
                                                  .speed = 2.8f,
                                                  .lifetime = 0.45f,
                                                  .size = 0.8f,
                                                  .grow = 0.25f,
                                                  .from = kYellow,
                                                  .to = Fade(kRed)},
                                                 {.name = "Flash",
                                                  .material = &EffectMaterials::Burst,
                                                  .lifetime = 0.13f,
                                                  .size = 1.3f,
                                                  .grow = 1.8f,
                                                  .from = kFlash,
                                                  .to = Fade(kOrange)}});
}

EffectManager::ParticleTemplate EffectTemplates::PlayerExplode() {
    return MakeEffect("PlayerExplodeEffect", {{.name = "Smoke",
                                               .count = 12,
                                               .speed = 1.8f,
                                               .lifetime = 1.7f,
                                               .size = 1.1f,
                                               .grow = 2.8f,
                                               .from = kSmoke.WithAlpha(0.5f),
                                               .to = Fade(kSmoke),
                                               .gravity = -0.15f,
                                               .delay = 0.15f},
                                              {.name = "Debris",
                                               .material = &EffectMaterials::Shard,
                                               .count = 18,
                                               .speed = 9.f,
                                               .lifetime = 1.3f,
                                               .size = 0.55f,
                                               .grow = 0.7f,
                                               .from = kDebris,
                                               .to = kDebris.WithAlpha(0.2f),
                                               .gravity = 1.8f,
                                               .cone = 50,
                                               .upward = true},
                                              {.name = "Fire",
                                               .count = 24,
                                               .speed = 5.f,
                                               .lifetime = 0.7f,
                                               .size = 1.4f,
                                               .grow = 0.2f,
                                               .from = kYellow,
                                               .to = Fade(kRed),
                                               .gravity = -0.3f},
                                              {.name = "Sparks",
                                               .material = &EffectMaterials::Diamond,
                                               .count = 20,
                                               .speed = 10.f,
                                               .lifetime = 0.4f,
                                               .size = 0.26f,
                                               .grow = 0.2f,
                                               .from = kGoldLight,
                                               .to = Fade(kOrange),
                                               .gravity = 1.f},
                                              {.name = "Flash",
                                               .material = &EffectMaterials::Burst,
                                               .lifetime = 0.2f,
                                               .size = 2.8f,
                                               .grow = 2.f,
                                               .from = kFlash,
                                               .to = Fade(kYellow)}});
}

EffectManager::ParticleTemplate EffectTemplates::ObstacleForce() {
    return MakeEffect("ObstacleForceEffect", {{.name = "Dust",
                                               .count = 6,
                                               .speed = 1.4f,
                                               .lifetime = 0.8f,
                                               .size = 0.55f,
                                               .grow = 2.4f,
                                               .from = kDust.WithAlpha(0.55f),
                                               .to = Fade(kDust),
                                               .gravity = -0.1f,
                                               .delay = 0.05f},
                                              {.name = "Sparks",
                                               .material = &EffectMaterials::Star,
                                               .count = 10,
                                               .speed = 5.f,
                                               .lifetime = 0.35f,
                                               .size = 0.42f,
                                               .grow = 0.f,
                                               .from = Color::White(),
                                               .to = Fade(kShield),
                                               .gravity = 0.6f},
                                              {.name = "Wave",
                                               .material = &EffectMaterials::Ring,
                                               .lifetime = 0.3f,
                                               .size = 0.9f,
                                               .grow = 3.5f,
                                               .from = Color::White(),
                                               .to = Fade(kShield)}});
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
    return authored;
}

EffectManager* EffectTemplates::AddEffectManager(engine::Scene& scene) {
    return scene.CreateObject("EffectManager")->AddComponent<EffectManager>(All());
}

}  // namespace Tindrel
