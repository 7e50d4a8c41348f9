#include "src/content/TrackCoinTemplate.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "src/content/TrackPropBuilder.h"
#include "src/run/Layers.h"

namespace Tindrel {

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

const Color kGold = Color::Hex(0xFFC93C);
const Color kGoldDeep = Color::Hex(0xE8A31E);
const Color kGoldLight = Color::Hex(0xFFE38A);

std::shared_ptr<engine::Mesh> CoinMesh() {
    // Standing on its edge, facing along z: a rim, a sunk face and a raised star-like boss.
    return TrackPropBuilder()
        .Add(MeshBuilder::Cylinder(TrackCoinTemplate::kRadius, 0.14f, 12), Vector3(0), kGoldDeep,
             Vector3(90, 0, 0))
        .Add(MeshBuilder::Cylinder(0.4f, 0.18f, 12), Vector3(0), kGold, Vector3(90, 0, 0))
        .Add(MeshBuilder::Cylinder(0.2f, 0.22f, 5), Vector3(0), kGoldLight, Vector3(90, 0, 0))
        .Build();
}

}  // namespace

engine::Template<ItemController> TrackCoinTemplate::Make() {
    const std::shared_ptr<engine::Mesh> mesh = CoinMesh();
    const auto material = std::make_shared<engine::Material>();
    return engine::Template<ItemController>("Coin", [mesh, material](engine::SceneObject& root) {
        root.SetLayer(Layers::Item);
        engine::SceneObject* coin = root.CreateChild("Coin");
        coin->SetLayer(Layers::Item);
        coin->transform().SetLocalPosition(Vector3(0, kFloatHeight, 0));
        coin->AddComponent<engine::MeshFilter>(mesh);
        auto* renderer = coin->AddComponent<engine::MeshRenderer>(material);
        ItemController::Authored authored;
        authored.meshRenderer = renderer;
        authored.itemType = ItemType::COIN;
        authored.playerLayerMask = Layers::Mask(Layers::Player);
        return root.AddComponent<ItemController>(authored);
    });
}

}  // namespace Tindrel
