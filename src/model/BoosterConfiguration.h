#pragma once

#include "engine/core/RecordReader.h"
#include "src/model/BoosterType.h"

namespace Tindrel {

// One entry of a level's weighted choice of dropped booster.
class BoosterConfiguration {
public:
    Tindrel::BoosterType BoosterType() const { return boosterType; }
    // Relative weight against the other entries of the list.
    float Frequency() const { return frequency; }
    // Amount a dropped booster carries, drawn with the maximum excluded.
    int MinBoostUpAmount() const { return minBoostUpAmount; }
    int MaxBoostUpAmount() const { return maxBoostUpAmount; }

    void Read(engine::RecordReader& reader);

private:
    Tindrel::BoosterType boosterType = Tindrel::BoosterType::HEALTH_BOOSTER;
    float frequency = 0.1f;
    int minBoostUpAmount = 1;
    int maxBoostUpAmount = 2;
};

}  // namespace Tindrel
