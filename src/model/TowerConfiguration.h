#pragma once

#include "engine/core/RecordReader.h"
#include "src/model/TowerLevel.h"

namespace Tindrel {

// One entry of a level's weighted choice of tower strength.
class TowerConfiguration {
public:
    Tindrel::TowerLevel TowerLevel() const { return towerLevel; }
    // Relative weight against the other entries of the list.
    float Frequency() const { return frequency; }

    void Read(engine::RecordReader& reader);

private:
    Tindrel::TowerLevel towerLevel = Tindrel::TowerLevel::LEVEL_1;
    float frequency = 0.1f;
};

}  // namespace Tindrel
