#include "src/content/TrackCoinTemplate.h"

#include <memory>

#include "engine/render/MeshBuilder.h"
#include "src/content/TrackItemTemplate.h"
#include "src/content/TrackPropBuilder.h"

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
    return TrackItemTemplate::Make("Coin", ItemType::COIN, CoinMesh());
}

}  // namespace Tindrel
