#pragma once

#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "src/world/FinishPlatformController.h"

namespace Tindrel {

// The finish: a "FinishLine" across the track at its near edge (layer Finish, the line the tank
// completes the level on), one themed part per theme named exactly as the theme ("FOREST" ...)
// with a long run-out slab, side rails and an arch, and four confetti bursts under the arch. Its
// origin is the near edge, so the run manager puts it at the far edge of the last platform.
class FinishTemplate {
public:
    static constexpr engine::Vector3 kSize{28.f, 1.f, 40.f};
    static constexpr float kLineDepth = 1.5f;

    FinishTemplate() = delete;

    static engine::Template<FinishPlatformController> Make();
};

}  // namespace Tindrel
