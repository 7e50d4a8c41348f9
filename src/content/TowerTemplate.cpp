#include "src/content/TowerTemplate.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "src/content/TrackPropBuilder.h"
#include "src/content/Tunables.h"
#include "src/model/Layers.h"

namespace Tindrel {

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector2;
using engine::Vector3;

const Color kStone = Color::Hex(0x8C8F99);
const Color kStoneDark = Color::Hex(0x5E616B);
const Color kBrick = Color::Hex(0xB5523B);
const Color kIron = Color::Hex(0x3A3D46);
const Color kGlow = Color::Hex(0xFF5A3C);

// The top's battlement hangs this far below its origin, down onto the stack.
constexpr float kTopDrop = 1.f;
constexpr float kTurretHeight = 0.05f;
constexpr float kBarrelReach = 1.25f;
constexpr float kBarrelHeight = 0.35f;
// The bar above the turret: canvas units and the world size of one unit.
constexpr Vector2 kBarSize{100.f, 14.f};
constexpr float kBarScale = 0.017f;
constexpr float kBarHeight = 1.35f;
// Tilted back toward the camera rig, which looks down at about 45 degrees.
constexpr float kBarTilt = 45.f;

std::shared_ptr<engine::Mesh> BaseMesh() {
    return TrackPropBuilder()
        .Add(MeshBuilder::Box(TowerTemplate::kBaseSize), Vector3(0, 0.5f, 0), kStoneDark)
        .Add(MeshBuilder::Box(Vector3(2.1f, 0.15f, 2.1f)), Vector3(0, 0.075f, 0), kIron)
        .Add(MeshBuilder::Box(Vector3(2.06f, 0.12f, 2.06f)), Vector3(0, 0.9f, 0), kStone)
        .Build();
}

std::shared_ptr<engine::Mesh> BodyMesh() {
    return TrackPropBuilder()
        .Add(MeshBuilder::Box(TowerTemplate::kBodySize), Vector3(0, 0.25f, 0), kStone)
        .Add(MeshBuilder::Box(Vector3(1.76f, 0.1f, 1.76f)), Vector3(0, 0.42f, 0), kBrick)
        .Build();
}

std::shared_ptr<engine::Mesh> TopMesh() {
    TrackPropBuilder m;
    m.Add(MeshBuilder::Cone(0.8f, 0.95f, 0.9f, 8), Vector3(0, -kTopDrop + 0.45f, 0), kStone)
        .Add(MeshBuilder::Cylinder(1.f, 0.12f, 8), Vector3(0, -0.06f, 0), kBrick);
    // Merlons around the rim.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.f;
        const float rad = a * 0.0174533f;
        m.Add(MeshBuilder::Box(Vector3(0.3f, 0.25f, 0.22f)),
              Vector3(0.85f * std::sin(rad), 0.12f, 0.85f * std::cos(rad)), kStone, Vector3(0, a, 0));
    }
    return m.Build();
}

std::shared_ptr<engine::Mesh> TurretMesh() {
    return TrackPropBuilder()
        .Add(MeshBuilder::Sphere(0.5f, 1), Vector3(0, 0.25f, 0), kIron, Vector3(0), Vector3(1.f, 0.7f, 1.f))
        .Add(MeshBuilder::Cylinder(0.12f, 1.f, 8), Vector3(0, kBarrelHeight, 0.75f), kIron, Vector3(90, 0, 0))
        .Add(MeshBuilder::Cylinder(0.16f, 0.16f, 8), Vector3(0, kBarrelHeight, kBarrelReach - 0.08f), kBrick,
             Vector3(90, 0, 0))
        .Add(MeshBuilder::Sphere(0.12f, 0), Vector3(0, 0.48f, -0.15f), kGlow)
        .Build();
}

// The corners of the base, which is all its hull needs.
std::vector<Vector3> BaseHull() {
    constexpr Vector3 kBaseSize = TowerTemplate::kBaseSize;
    std::vector<Vector3> points;
    for (int i = 0; i < 8; ++i)
        points.emplace_back(i & 1 ? kBaseSize.x * 0.5f : -kBaseSize.x * 0.5f, i & 2 ? kBaseSize.y : 0.f,
                            i & 4 ? kBaseSize.z * 0.5f : -kBaseSize.z * 0.5f);
    return points;
}

struct Look {
    std::shared_ptr<engine::Mesh> base = BaseMesh();
    std::shared_ptr<engine::Mesh> top = TopMesh();
    std::shared_ptr<engine::Mesh> turret = TurretMesh();
    std::shared_ptr<const std::vector<Vector3>> hull =
        std::make_shared<const std::vector<Vector3>>(BaseHull());
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>(Color::White());
    engine::ParticleSystem::Settings muzzleFlash = Tunables::Load()->towerMuzzleFlash.settings();
    std::shared_ptr<engine::Material> flash = [] {
        auto m = std::make_shared<engine::Material>(Color(1.f, 0.75f, 0.4f, 1.f));
        m->SetUnlit(true);
        return m;
    }();
};

engine::SceneObject* AddMesh(engine::SceneObject& parent, const char* name,
                             const std::shared_ptr<engine::Mesh>& mesh,
                             const std::shared_ptr<engine::Material>& material) {
    engine::SceneObject* object = parent.CreateChild(name);
    object->AddComponent<engine::MeshFilter>(mesh);
    object->AddComponent<engine::MeshRenderer>(material);
    return object;
}

// A world-space bar: a dark track and a green fill cut from the left.
engine::Image* AddHealthBar(engine::SceneObject& parent) {
    engine::SceneObject* bar = parent.CreateChild("HealthBar");
    bar->transform().SetLocalPosition(Vector3(0, kBarHeight, 0));
    bar->transform().SetLocalEulerAngles(Vector3(kBarTilt, 0, 0));
    bar->transform().SetLocalScale(Vector3(kBarScale));
    bar->AddComponent<engine::Canvas>(engine::CanvasRenderMode::WorldSpace)->SetWorldRect(kBarSize);
    engine::Image* track = engine::UiFactory::CreateImage(*bar, "Track", Color(0.12f, 0.05f, 0.06f, 0.9f));
    track->SetRaycastTarget(false);
    engine::UiFactory::RectOf(*track)->Stretch(Vector2(0.f), Vector2(0.f));
    engine::Image* fill = engine::UiFactory::CreateImage(track->sceneObject(), "Fill", Color::Hex(0x3CC46B));
    fill->SetRaycastTarget(false);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillOrigin(engine::FillOrigin::Left);
    engine::UiFactory::RectOf(*fill)->Stretch(Vector2(2.f), Vector2(2.f));
    return fill;
}

}  // namespace

engine::Template<TowerController> TowerTemplate::MakeTower() {
    const auto look = std::make_shared<const Look>();
    return engine::Template<TowerController>("Tower", [look](engine::SceneObject& root) {
        TowerController::Authored a;
        root.SetLayer(Layers::Enemy);
        root.AddComponent<engine::MeshFilter>(look->base);
        root.AddComponent<engine::MeshRenderer>(look->material);
        a.meshCollider = root.AddComponent<engine::MeshCollider>(*look->hull);

        engine::SceneObject* top = AddMesh(root, "Top", look->top, look->material);
        top->SetLayer(Layers::Enemy);
        top->AddComponent<engine::BoxCollider>(Vector3(1.8f, kTopDrop, 1.8f),
                                               Vector3(0, -kTopDrop * 0.5f, 0));
        engine::SceneObject* turret = AddMesh(*top, "Turret", look->turret, look->material);
        turret->transform().SetLocalPosition(Vector3(0, kTurretHeight, 0));
        engine::SceneObject* muzzle = turret->CreateChild("Muzzle");
        muzzle->transform().SetLocalPosition(Vector3(0, kBarrelHeight, kBarrelReach));
        a.muzzleEffect = muzzle->AddComponent<engine::ParticleSystem>(look->muzzleFlash);
        a.muzzleEffect->SetMaterial(look->flash);

        a.towerTopTrans = &top->transform();
        a.towerTurretTrans = &turret->transform();
        a.healthSlider = AddHealthBar(*top);
        a.playerLayerMask = Layers::Mask(Layers::Player);
        a.shieldLayerMask = Layers::Mask(Layers::Shield);
        return root.AddComponent<TowerController>(a);
    });
}

engine::Template<TowerBodyController> TowerTemplate::MakeBody() {
    const auto mesh = BodyMesh();
    const auto material = std::make_shared<engine::Material>(Color::White());
    return engine::Template<TowerBodyController>("TowerBody", [mesh, material](engine::SceneObject& root) {
        root.SetLayer(Layers::Enemy);
        root.AddComponent<engine::MeshFilter>(mesh);
        root.AddComponent<engine::MeshRenderer>(material);
        root.AddComponent<engine::BoxCollider>(kBodySize, Vector3(0, kBodySize.y * 0.5f, 0));
        auto* body = root.AddComponent<engine::Rigidbody>();
        body->SetMass(kBodyMass);
        body->SetKinematic(true);
        return root.AddComponent<TowerBodyController>(
            TowerBodyController::Authored{body, Layers::Enemy, Layers::IgnoreRaycast});
    });
}

}  // namespace Tindrel
