#include "src/content/CharacterSceneBuilder.h"

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "src/characters/CharacterManager.h"
#include "src/content/EffectMaterials.h"
#include "src/content/ServicesHubObject.h"
#include "src/content/ShowroomStage.h"
#include "src/content/Tunables.h"
#include "src/content/UiPalette.h"
#include "src/content/ViewManagerObject.h"

namespace Tindrel {

namespace {

using engine::Color;
using engine::Vector3;

constexpr PlatformType kTheme = PlatformType::SPRING;
// In front of the tank and to its right, low, so it fills the space left of the statistics; the
// camera looks past the tank to the right, which puts the tank left of the screen's middle.
constexpr Vector3 kCameraPosition{-5.6f, 3.4f, 7.4f};
constexpr Vector3 kCameraTarget{-2.4f, 0.9f, 0.f};
constexpr float kFieldOfView = 42.f;

// Confetti cannons on both sides of the tank, each shooting one colour up and inwards.
struct Cannon {
    const char* name;
    Vector3 position;
    float yaw;  // degrees about y of the cannon's lean
    Color color;
};
constexpr Cannon kCannons[] = {
    {"ConfettiLeftFront", {-2.6f, 0.f, 1.6f}, 35.f, UiPalette::kPrimary},
    {"ConfettiLeftRear", {-2.6f, 0.f, -1.6f}, 35.f, UiPalette::kCoin},
    {"ConfettiRightFront", {2.6f, 0.f, 1.6f}, -35.f, UiPalette::kConfirm},
    {"ConfettiRightRear", {2.6f, 0.f, -1.6f}, -35.f, Color::Hex(0x4FA3FF)},
    {"ConfettiCentre", {0.f, 0.f, -2.4f}, 0.f, Color::Hex(0xFF6FB5)},
};

engine::ParticleSystem* AddConfetti(engine::Scene& scene, const ParticleLook& look, const Cannon& cannon) {
    engine::SceneObject* object = scene.CreateObject(cannon.name);
    object->transform().SetPosition(cannon.position);
    // Particles fly along the object's +z: turn it up, then lean it toward the tank.
    object->transform().SetRotation(engine::Mathf::Euler(-70.f, cannon.yaw, 0.f));
    engine::ParticleSystem::Settings s = look.settings();
    s.startColor = cannon.color;
    auto* system = object->AddComponent<engine::ParticleSystem>(std::move(s));
    system->SetMaterial(EffectMaterials::Shard());
    return system;
}

}  // namespace

void CharacterSceneBuilder::Build(engine::Scene& scene) {
    AddServicesHub(scene);
    AddViewManager(scene);

    CharacterManager::Authored authored;
    authored.platformTrans = ShowroomStage::AddFloor(scene, kTheme);
    // Framed for 16:9 with the tank beside the menus: a taller window sees as far to the sides as a
    // 16:9 one (with more sky and floor), so the tank stays clear of the list.
    ShowroomStage::AddCamera(scene, kTheme, kCameraPosition, kCameraTarget, kFieldOfView, 16.f / 9.f);
    const auto tunables = Tunables::Load();
    for (const Cannon& cannon : kCannons)
        authored.confettiEffects.push_back(AddConfetti(scene, tunables->showroomConfetti, cannon));
    scene.CreateObject("CharacterManager")->AddComponent<CharacterManager>(std::move(authored));
}

}  // namespace Tindrel
