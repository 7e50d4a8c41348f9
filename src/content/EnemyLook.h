#pragma once

#include <string>

#include "engine/core/RecordReader.h"
#include "engine/math/Color.h"
#include "src/content/TankModel.h"
#include "src/model/EnemyType.h"

namespace Tindrel {

// How one enemy type looks (assets/Tunables.json, "enemyLooks"): one shape's hull with another's
// turret, so no two types share a silhouette, and a tint of its own.
struct EnemyLook {
    EnemyType enemyType = EnemyType::Enemy_0;
    TankModel body = TankModel::Scout;
    TankModel head = TankModel::Scout;
    engine::Color tint = engine::Color::White();
    // Vertex colour of trim and muzzles, under the tint, as "#RRGGBB".
    std::string accent = "#FFFFFF";

    void Read(engine::RecordReader& reader);
};

}  // namespace Tindrel
