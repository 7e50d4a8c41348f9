#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
class Mesh;
}  // namespace engine

namespace Tindrel {

// Puts a prop together from the procedural shapes: each part placed, turned, scaled and coloured,
// all merged into one flat-shaded mesh, so a prop draws as one mesh.
class TrackPropBuilder {
public:
    // A part at a position (its shape is centred on its origin), turned by Euler angles in degrees.
    TrackPropBuilder& Add(std::shared_ptr<engine::Mesh> shape, const engine::Vector3& position,
                          const engine::Color& color,
                          const engine::Vector3& eulerDegrees = engine::Vector3(0.f),
                          const engine::Vector3& scale = engine::Vector3(1.f));
    std::shared_ptr<engine::Mesh> Build() const;

private:
    std::vector<std::shared_ptr<engine::Mesh>> shapes_;
    std::vector<engine::MeshBuilder::Part> parts_;
};

}  // namespace Tindrel
