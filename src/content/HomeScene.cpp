#include "src/content/HomeScene.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "src/content/CharacterDesign.h"
#include "src/content/ServicesHubObject.h"
#include "src/content/ShowroomStage.h"
#include "src/content/TankModelBuilder.h"
#include "src/content/TankTemplate.h"
#include "src/content/ViewManagerObject.h"
#include "src/views/HomeManager.h"

namespace Tindrel {

namespace {

using engine::Vector3;

// The camera stands ahead of the tank and to its right, a little above it, so the tank drives at
// the player in three-quarter view; the tank sits a little below the middle, under the title.
constexpr Vector3 kCameraPosition{4.9f, 3.5f, 8.2f};
constexpr Vector3 kCameraTarget{0.1f, 1.25f, 0.f};
constexpr float kFieldOfView = 42.f;

engine::SceneObject* AddMeshObject(engine::SceneObject& parent, const char* name,
                                   const std::shared_ptr<engine::Mesh>& mesh,
                                   const std::shared_ptr<engine::Material>& material,
                                   HomeManager::Authored& a, bool head) {
    engine::SceneObject* object = parent.CreateChild(name);
    auto* filter = object->AddComponent<engine::MeshFilter>(mesh);
    auto* renderer = object->AddComponent<engine::MeshRenderer>(material);
    (head ? a.headMeshFilter : a.bodyMeshFilter) = filter;
    (head ? a.headMeshRenderer : a.bodyMeshRenderer) = renderer;
    return object;
}

}  // namespace

void BuildHomeScene(engine::Scene& scene) {
    AddServicesHub(scene);
    AddViewManager(scene);

    HomeManager::Authored a;
    a.platformTrans = ShowroomStage::AddFloor(scene, PlatformType::FOREST);
    ShowroomStage::AddCamera(scene, PlatformType::FOREST, kCameraPosition, kCameraTarget, kFieldOfView);

    // The plain design until the manager dresses it as the selected character.
    static const CharacterDesign plain;
    static const auto plainHead = TankModelBuilder::Head(plain);
    static const auto plainBody = TankModelBuilder::Body(plain);
    static const auto material = std::make_shared<engine::Material>();
    engine::SceneObject* tank = scene.CreateObject("ShowcaseTank");
    engine::SceneObject* body = AddMeshObject(*tank, "Body", plainBody, material, a, false);
    engine::SceneObject* head = AddMeshObject(*body, "Head", plainHead, material, a, true);
    head->transform().SetLocalPosition(Vector3(0.f, TankModelBuilder::kRoofHeight, 0.f));
    // The turret looks a little toward the camera, as if it had spotted the player.
    head->transform().SetLocalRotation(engine::Mathf::Euler(0.f, 14.f, 0.f));
    a.muzzleEffect = TankTemplate::AddMuzzleFlash(*head);

    scene.CreateObject("HomeManager")->AddComponent<HomeManager>(a);
}

}  // namespace Tindrel
