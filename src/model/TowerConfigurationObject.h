#pragma once

#include "engine/core/RecordReader.h"

namespace Tindrel {

// The statistics of one tower level (assets/TowerConfigs/<LEVEL_n>.json). A field left out keeps the
// default below; out-of-range values are refused with the file and field named.
class TowerConfigurationObject {
public:
    // Generous bounds that keep the arithmetic sane; authored values sit far inside them.
    static constexpr int kMaxHeightLimit = 32;
    static constexpr int kMaxBulletsPerMinute = 6000;

    float DamageAmount() const { return damageAmount; }
    float RangeAmount() const { return rangeAmount; }
    float AccuracyAmount() const { return accuracyAmount; }
    float MinHealthAmount() const { return minHealthAmount; }
    float MaxHealthAmount() const { return maxHealthAmount; }
    // The block count is drawn with the maximum excluded.
    int MinHeightAmount() const { return minHeightAmount; }
    int MaxHeightAmount() const { return maxHeightAmount; }
    int BulletAmountPerMinute() const { return bulletAmountPerMinute; }

    void Read(engine::RecordReader& reader);

private:
    float damageAmount = 3;
    float rangeAmount = 20;
    float accuracyAmount = 50;
    float minHealthAmount = 10;
    float maxHealthAmount = 15;
    int minHeightAmount = 1;
    int maxHeightAmount = 4;
    int bulletAmountPerMinute = 100;
};

}  // namespace Tindrel
