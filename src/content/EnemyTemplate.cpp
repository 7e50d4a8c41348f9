#include "src/content/EnemyTemplate.h"

#include <memory>
#include <string>

#include "engine/core/RecordReader.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "src/content/CharacterDesign.h"
#include "src/content/HudSprites.h"
#include "src/content/TankModelBuilder.h"
#include "src/content/Tunables.h"
#include "src/model/EnumText.h"
#include "src/model/Layers.h"

namespace Tindrel {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr float kTrailX = 0.62f;
constexpr float kTrailBack = 0.9f;
// The health bar: a world-space canvas of 100 x 14 units, 0.017 world units each.
constexpr Vector2 kBarCanvasSize{100.f, 14.f};
constexpr float kBarScale = 0.017f;
constexpr float kBarInset = 2.f;
const Color kBarTrack = Color::Hex(0x1E2A44, 0.85f);
const Color kTrackMark = Color::Hex(0x2A2420, 0.45f);

// The light base colours of a shape; the material's tint gives the type its colour.
CharacterDesign Design(const std::string& name, TankModel model, const std::string& accent) {
    const std::string json = "{\"characterName\": \"" + name + "\", \"model\": \"" +
                             std::string(ToString(model)) +
                             "\", \"priceToUnlock\": 0, \"bodyColor\": \"#F2F2F2\", \"accentColor\": \"" +
                             accent + "\", \"trackColor\": \"#3A3A3A\"}";
    return engine::RecordReader::Parse<CharacterDesign>(json, name);
}

struct Parts {
    std::shared_ptr<engine::Mesh> body;
    std::shared_ptr<engine::Mesh> head;
    std::shared_ptr<engine::Material> material;
    engine::ParticleSystem::Settings muzzleFlash;
};

engine::MeshRenderer* AddMesh(engine::SceneObject& object, const std::shared_ptr<engine::Mesh>& mesh,
                              const std::shared_ptr<engine::Material>& material) {
    object.AddComponent<engine::MeshFilter>(mesh);
    return object.AddComponent<engine::MeshRenderer>(material);
}

const std::shared_ptr<engine::Material>& FlashMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = std::make_shared<engine::Material>(Color::White());
        m->SetUnlit(true);
        return m;
    }();
    return material;
}

engine::TrailRenderer* AddTrail(engine::SceneObject& root, const char* name, float x) {
    engine::SceneObject* mark = root.CreateChild(name);
    mark->transform().SetLocalPosition(Vector3(x, 0.05f, -kTrailBack));
    auto* trail = mark->AddComponent<engine::TrailRenderer>();
    trail->SetTime(1.2f);
    trail->SetWidths(0.34f, 0.2f);
    trail->SetColors(kTrackMark, kTrackMark.WithAlpha(0.f));
    trail->SetMinVertexDistance(0.25f);
    return trail;
}

engine::Image* AddHealthBar(engine::SceneObject& root) {
    engine::SceneObject* bar = root.CreateChild("HealthBar");
    bar->transform().SetLocalPosition(Vector3(0.f, EnemyTemplate::kHealthBarHeight, 0.f));
    bar->transform().SetLocalScale(Vector3(kBarScale));
    bar->AddComponent<engine::Canvas>(engine::CanvasRenderMode::WorldSpace)->SetWorldRect(kBarCanvasSize);
    engine::Image* track = engine::UiFactory::CreatePanel(*bar, "Track", kBarTrack, kBarCanvasSize.y * 0.5f);
    track->SetRaycastTarget(false);
    engine::UiFactory::RectOf(*track)->Stretch();
    engine::Image* fill =
        engine::UiFactory::CreateImage(track->sceneObject(), "Fill", Color::White(), HudSprites::HealthBar());
    fill->SetRaycastTarget(false);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillOrigin(engine::FillOrigin::Left);
    engine::UiFactory::RectOf(*fill)->Stretch(Vector2(kBarInset), Vector2(kBarInset));
    return fill;
}

}  // namespace

engine::Template<EnemyController> EnemyTemplate::Make(EnemyType enemyType) {
    const auto tunables = Tunables::Load();
    const auto index = static_cast<size_t>(enemyType);
    const EnemyLook& look = tunables->enemyLooks[index < tunables->enemyLooks.size() ? index : 0];
    const std::string name(ToString(enemyType));
    Parts parts{TankModelBuilder::Body(Design(name, look.body, look.accent)),
                TankModelBuilder::Head(Design(name, look.head, look.accent)),
                std::make_shared<engine::Material>(look.tint), tunables->enemyMuzzleFlash.settings()};
    return engine::Template<EnemyController>(name, [parts, enemyType](engine::SceneObject& root) {
        root.AddComponent<engine::BoxCollider>(kColliderSize, Vector3(0.f, kColliderSize.y * 0.5f, 0.f));

        EnemyController::Authored a;
        a.enemyType = enemyType;
        engine::SceneObject* body = root.CreateChild("Body");
        a.enemyMeshRenderer = AddMesh(*body, parts.body, parts.material);
        engine::SceneObject* head = body->CreateChild("Head");
        head->transform().SetLocalPosition(Vector3(0.f, TankModelBuilder::kRoofHeight, 0.f));
        a.turretMeshRenderer = AddMesh(*head, parts.head, parts.material);
        // Their own material copies, made while building so the first hit's flash allocates nothing.
        a.enemyMeshRenderer->material();
        a.turretMeshRenderer->material();
        a.turretTrans = &head->transform();
        engine::SceneObject* muzzle = head->CreateChild("Muzzle");
        muzzle->transform().SetLocalPosition(
            Vector3(0.f, TankModelBuilder::kBarrelHeight, TankModelBuilder::kMuzzleReach));
        a.muzzleEffect = muzzle->AddComponent<engine::ParticleSystem>(parts.muzzleFlash);
        a.muzzleEffect->SetMaterial(FlashMaterial());

        a.leftTrail = AddTrail(root, "LeftTrail", -kTrailX);
        a.rightTrail = AddTrail(root, "RightTrail", kTrailX);
        a.healthSlider = AddHealthBar(root);

        a.playerLayerMask = Layers::Mask(Layers::Player);
        a.shieldLayerMask = Layers::Mask(Layers::Shield);
        a.enemyLayerMask = Layers::Mask(Layers::Enemy);
        a.obstacleLayerMask = Layers::Mask(Layers::Obstacle);
        a.wallLayerMask = Layers::Mask(Layers::Wall);
        root.SetLayerRecursively(Layers::Enemy);
        return root.AddComponent<EnemyController>(a);
    });
}

const std::vector<engine::Template<EnemyController>>& EnemyTemplate::All() {
    static const std::vector<engine::Template<EnemyController>> all = [] {
        std::vector<engine::Template<EnemyController>> templates;
        for (std::string_view name : kEnemyTypeNames) templates.push_back(Make(*FromString<EnemyType>(name)));
        return templates;
    }();
    return all;
}

}  // namespace Tindrel
