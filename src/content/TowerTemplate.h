#pragma once

#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "src/world/TowerBodyController.h"
#include "src/world/TowerController.h"

namespace Tindrel {

// The tower "Tower" (layer Enemy): a 2 x 1 x 2 stone base with its hull collider, the "Top" (a
// battlement hanging a unit below its origin, so it sits on the stack) with the "Turret" and its
// "Muzzle" flash, and a world-space "HealthBar" above it. Its body block "TowerBody" is 0.5 high,
// solid on layer Enemy, with a kinematic rigid body that lets a knocked-out block tumble away.
class TowerTemplate {
public:
    static constexpr engine::Vector3 kBaseSize{2.f, 1.f, 2.f};
    static constexpr engine::Vector3 kBodySize{1.7f, 0.5f, 1.7f};
    static constexpr float kBodyMass = 1.5f;

    TowerTemplate() = delete;

    // Each builds its meshes once; keep the templates.
    static engine::Template<TowerController> MakeTower();
    static engine::Template<TowerBodyController> MakeBody();
};

}  // namespace Tindrel
