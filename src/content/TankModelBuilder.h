#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "src/content/CharacterDesign.h"

namespace Tindrel {

// The low-poly meshes of the roster's tank designs, coloured with the design's palette in their
// vertex colours (so a white material shows them as designed, and a tinted one tints them all).
// Every model shares one frame, so any tank object can wear any design:
//  - the body stands on the ground at y = 0 with its front along +z, and its roof, where the head
//    sits, at y = kRoofHeight;
//  - the head turns about its own origin on that roof; its barrel points along +z, at kBarrelHeight
//    above the origin, and its muzzle ends kMuzzleReach ahead.
class TankModelBuilder {
public:
    static constexpr float kRoofHeight = 0.9f;
    static constexpr float kBarrelHeight = 0.18f;
    static constexpr float kMuzzleReach = 1.3f;

    TankModelBuilder() = delete;

    static std::shared_ptr<engine::Mesh> Body(const CharacterDesign& design);
    static std::shared_ptr<engine::Mesh> Head(const CharacterDesign& design);
};

}  // namespace Tindrel
