#include "src/content/TrackItemTemplate.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "src/content/TrackPropBuilder.h"
#include "src/model/Layers.h"

namespace Tindrel {

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

const Color kMagnetRed = Color::Hex(0xFF4B5C);
const Color kMagnetDeep = Color::Hex(0xC92A3E);
const Color kSteel = Color::Hex(0xDCE6F5);
const Color kShield = Color::Hex(0x4FD6FF);
const Color kShieldDeep = Color::Hex(0x2A7BFF);
const Color kShieldLight = Color::Hex(0xD8F6FF);

}  // namespace

engine::Template<ItemController> TrackItemTemplate::Make(const char* name, ItemType itemType,
                                                         std::shared_ptr<engine::Mesh> mesh) {
    const auto material = std::make_shared<engine::Material>();
    return engine::Template<ItemController>(
        name, [name, itemType, mesh, material](engine::SceneObject& root) {
            root.SetLayer(Layers::Item);
            engine::SceneObject* body = root.CreateChild(name);
            body->SetLayer(Layers::Item);
            body->transform().SetLocalPosition(Vector3(0, kFloatHeight, 0));
            body->AddComponent<engine::MeshFilter>(mesh);
            auto* renderer = body->AddComponent<engine::MeshRenderer>(material);
            ItemController::Authored authored;
            authored.meshRenderer = renderer;
            authored.itemType = itemType;
            authored.playerLayerMask = Layers::Mask(Layers::Player);
            return root.AddComponent<ItemController>(authored);
        });
}

engine::Template<ItemController> TrackItemTemplate::MakeMagnet() {
    // Facing along z, about 1 across: two arms on a bend, the poles capped in steel.
    const auto mesh =
        TrackPropBuilder()
            .Add(MeshBuilder::Box(Vector3(1.f, 0.26f, 0.3f)), Vector3(0, -0.32f, 0), kMagnetDeep)
            .Add(MeshBuilder::Box(Vector3(0.28f, 0.62f, 0.3f)), Vector3(-0.36f, 0.02f, 0), kMagnetRed)
            .Add(MeshBuilder::Box(Vector3(0.28f, 0.62f, 0.3f)), Vector3(0.36f, 0.02f, 0), kMagnetRed)
            .Add(MeshBuilder::Box(Vector3(0.3f, 0.2f, 0.32f)), Vector3(-0.36f, 0.42f, 0), kSteel)
            .Add(MeshBuilder::Box(Vector3(0.3f, 0.2f, 0.32f)), Vector3(0.36f, 0.42f, 0), kSteel)
            .Build();
    return Make("Magnet", ItemType::MAGNET, mesh);
}

engine::Template<ItemController> TrackItemTemplate::MakeShield() {
    const auto mesh =
        TrackPropBuilder()
            .Add(MeshBuilder::Cylinder(0.55f, 0.14f, 6), Vector3(0), kShieldDeep, Vector3(90, 0, 0))
            .Add(MeshBuilder::Cylinder(0.44f, 0.2f, 6), Vector3(0), kShield, Vector3(90, 0, 0))
            .Add(MeshBuilder::Cylinder(0.18f, 0.26f, 6), Vector3(0), kShieldLight, Vector3(90, 0, 0))
            .Build();
    return Make("Shield", ItemType::SHIELD, mesh);
}

}  // namespace Tindrel
