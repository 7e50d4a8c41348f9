#include "src/content/TankTemplate.h"

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "src/content/CharacterDesign.h"
#include "src/content/CrosshairTemplate.h"
#include "src/content/TankModelBuilder.h"
#include "src/content/Tunables.h"
#include "src/model/Layers.h"

namespace Tindrel {

namespace {

using engine::Color;
using engine::Vector3;

struct Look {
    std::shared_ptr<engine::Mesh> head;
    std::shared_ptr<engine::Mesh> body;
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Mesh> shield;
    std::shared_ptr<engine::Material> shieldMaterial;
};

Look MakeLook() {
    const CharacterDesign plain;
    Look look{TankModelBuilder::Head(plain), TankModelBuilder::Body(plain),
              std::make_shared<engine::Material>(Color::White()),
              engine::MeshBuilder::Sphere(TankTemplate::kShieldRadius, 2),
              std::make_shared<engine::Material>(Color(0.45f, 0.85f, 1.f, 0.28f))};
    look.shieldMaterial->SetTransparent(true);
    look.shieldMaterial->SetUnlit(true);
    return look;
}

engine::SceneObject* AddMesh(engine::SceneObject& parent, const char* name,
                             const std::shared_ptr<engine::Mesh>& mesh,
                             const std::shared_ptr<engine::Material>& material) {
    engine::SceneObject* object = parent.CreateChild(name);
    object->AddComponent<engine::MeshFilter>(mesh);
    object->AddComponent<engine::MeshRenderer>(material);
    return object;
}

}  // namespace

engine::ParticleSystem* TankTemplate::AddMuzzleFlash(engine::SceneObject& head) {
    static const std::shared_ptr<engine::Material> flashMaterial = [] {
        auto material = std::make_shared<engine::Material>(Color(1.f, 0.85f, 0.35f, 1.f));
        material->SetUnlit(true);
        return material;
    }();
    engine::SceneObject* muzzle = head.CreateChild("Muzzle");
    muzzle->transform().SetLocalPosition(
        Vector3(0.f, TankModelBuilder::kBarrelHeight, TankModelBuilder::kMuzzleReach));
    auto* flash = muzzle->AddComponent<engine::ParticleSystem>(Tunables::Load()->tankMuzzleFlash.settings());
    flash->SetMaterial(flashMaterial);
    return flash;
}

engine::Template<PlayerController> TankTemplate::Make() {
    const Look look = MakeLook();
    return engine::Template<PlayerController>("Player", [look](engine::SceneObject& root) {
        root.SetTag("Player");
        root.SetLayer(Layers::Player);
        root.AddComponent<engine::BoxCollider>(kHullSize, Vector3(0.f, kHullSize.y * 0.5f, 0.f));

        PlayerController::Authored a;
        engine::SceneObject* body = AddMesh(root, "Body", look.body, look.material);
        engine::SceneObject* head = AddMesh(*body, "Head", look.head, look.material);
        head->transform().SetLocalPosition(Vector3(0.f, TankModelBuilder::kRoofHeight, 0.f));
        a.muzzleEffect = AddMuzzleFlash(*head);

        engine::SceneObject* shield = AddMesh(root, "Shield", look.shield, look.shieldMaterial);
        shield->transform().SetLocalPosition(Vector3(0.f, kHullSize.y * 0.5f, 0.f));
        shield->SetLayer(Layers::Shield);
        // Not "Player": enemy fire stops on the bubble without hurting the tank.
        shield->SetTag(kShieldTag);
        shield->AddComponent<engine::SphereCollider>(kShieldRadius);
        shield->GetComponent<engine::MeshRenderer>()->SetCastShadows(false);
        shield->SetActive(false);

        // The wreck left where the tank is destroyed: the same shapes, charred, without a collider.
        static const std::shared_ptr<engine::Material> charred =
            std::make_shared<engine::Material>(Color(0.2f, 0.17f, 0.15f, 1.f));
        engine::SceneObject* wreck = AddMesh(root, "Wreck", look.body, charred);
        engine::SceneObject* wreckHead = AddMesh(*wreck, "WreckHead", look.head, charred);
        wreckHead->transform().SetLocalPosition(Vector3(0.f, TankModelBuilder::kRoofHeight, 0.f));
        wreck->SetActive(false);
        a.wreckBodyMeshFilter = wreck->GetComponent<engine::MeshFilter>();
        a.wreckHeadMeshFilter = wreckHead->GetComponent<engine::MeshFilter>();

        a.crosshairController = CrosshairTemplate::AddTo(*head, TankModelBuilder::kBarrelHeight);
        a.turretTrans = &head->transform();
        a.shieldTrans = &shield->transform();
        a.headMeshFilter = head->GetComponent<engine::MeshFilter>();
        a.bodyMeshFilter = body->GetComponent<engine::MeshFilter>();
        a.headMeshRenderer = head->GetComponent<engine::MeshRenderer>();
        a.bodyMeshRenderer = body->GetComponent<engine::MeshRenderer>();
        a.enemyLayerMask = Layers::Mask(Layers::Enemy);
        a.obstacleLayerMask = Layers::Mask(Layers::Obstacle);
        a.wallLayerMask = Layers::Mask(Layers::Wall);
        a.finishLayerMask = Layers::Mask(Layers::Finish);
        return root.AddComponent<PlayerController>(a);
    });
}

}  // namespace Tindrel
