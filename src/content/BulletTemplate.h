#pragma once

#include "engine/core/Template.h"
#include "src/combat/BulletController.h"

namespace Tindrel {

// The bullet every shooter fires: a small glowing slug, stretched along its flight, with no collider
// of its own (it finds what it meets by casting).
class BulletTemplate {
public:
    static constexpr float kRadius = 0.14f;
    static constexpr float kStretch = 2.6f;

    BulletTemplate() = delete;

    // Builds the mesh once; keep the template.
    static engine::Template<BulletController> Make();
};

}  // namespace Tindrel
