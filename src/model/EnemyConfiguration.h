#pragma once

#include "engine/core/RecordReader.h"
#include "src/model/EnemyType.h"

namespace Tindrel {

// One entry of a level's weighted choice of enemy tank.
class EnemyConfiguration {
public:
    Tindrel::EnemyType EnemyType() const { return enemyType; }
    // Level of that enemy's authored statistics, from 1.
    int EnemyLevel() const { return enemyLevel; }
    // Relative weight against the other entries of the list.
    float Frequency() const { return frequency; }

    void Read(engine::RecordReader& reader);

private:
    Tindrel::EnemyType enemyType = Tindrel::EnemyType::Enemy_0;
    int enemyLevel = 1;
    float frequency = 0.1f;
};

}  // namespace Tindrel
