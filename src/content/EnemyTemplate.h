#pragma once

#include <vector>

#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "src/combat/EnemyController.h"
#include "src/model/EnemyType.h"

namespace Tindrel {

// The enemy tanks "Enemy_0" .. "Enemy_9": the player's size, each with its own hull and turret pairing
// of the roster's shapes and its own colour (a tint over light vertex colours, so a hit flashing the
// material white shows). A hull collider on the Enemy layer, the turret with its "Muzzle" flash, two
// track-mark trails and a red-to-green health bar on a world-space canvas above it.
class EnemyTemplate {
public:
    // The collider: the hull and the turret on it, so shots at the turret's height land.
    static constexpr engine::Vector3 kColliderSize{1.6f, 1.4f, 2.2f};
    // Height of the health bar's centre above the ground.
    static constexpr float kHealthBarHeight = 2.3f;

    EnemyTemplate() = delete;

    static engine::Template<EnemyController> Make(EnemyType enemyType);
    // One template per enemy type, in type order; built once for the whole program.
    static const std::vector<engine::Template<EnemyController>>& All();
};

}  // namespace Tindrel
