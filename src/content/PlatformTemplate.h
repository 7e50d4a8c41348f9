#pragma once

#include <memory>

#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "src/model/PlatformType.h"
#include "src/world/PlatformController.h"

namespace engine {
class Mesh;
}  // namespace engine

namespace Tindrel {

// The platform of a theme: a slab 28 wide and 10 long with its top at y = 0 (layer Platform), in the
// theme's two ground tones with its patches. Every theme has the same size, so every slot of the grid
// (12 to either side) lies well inside the walls at 14.
class PlatformTemplate {
public:
    static constexpr engine::Vector3 kSize{28.f, 1.f, 10.f};

    PlatformTemplate() = delete;

    // Builds the theme's surface mesh once; every clone shares it.
    static engine::Template<PlatformController> Make(PlatformType theme);
    // The theme's slab with its patches as a bare mesh (the floors of the showroom scenes); built
    // afresh on every call, so keep it.
    static std::shared_ptr<engine::Mesh> SurfaceMesh(PlatformType theme);
};

}  // namespace Tindrel
