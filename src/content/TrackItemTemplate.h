#pragma once

#include <memory>

#include "engine/core/Template.h"
#include "src/world/ItemController.h"

namespace engine {
class Mesh;
}  // namespace engine

namespace Tindrel {

// A collectible lying on the track: its mesh floats 0.6 above the ground on a child named like the
// template (layer Item) and spins about the upright axis; the mesh's box picks it up when it meets the
// tank. The coin has its own template; the magnet and the shield are made here.
class TrackItemTemplate {
public:
    static constexpr float kFloatHeight = 0.6f;

    TrackItemTemplate() = delete;

    static engine::Template<ItemController> Make(const char* name, ItemType itemType,
                                                 std::shared_ptr<engine::Mesh> mesh);
    // A red horseshoe with steel poles, standing on its bend.
    static engine::Template<ItemController> MakeMagnet();
    // A cyan six-sided shield plate with a bright boss.
    static engine::Template<ItemController> MakeShield();
};

}  // namespace Tindrel
