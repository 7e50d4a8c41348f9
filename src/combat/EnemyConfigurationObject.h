#pragma once

#include <string_view>

#include "engine/core/RecordReader.h"
#include "src/combat/EnemyParams.h"
#include "src/run/EnemyType.h"

namespace Tindrel {

// The growth record of one enemy type (assets/EnemyConfigs/<Enemy_N>.json): its statistics at level 1
// and what each further level adds, up to maxLevel. A field left out keeps the default below.
class EnemyConfigurationObject {
public:
    static constexpr std::string_view kFolder = "EnemyConfigs/";
    static constexpr int kMaxLevelLimit = 1000;

    // The record of a type, read once and kept. A missing or malformed record is reported on stderr
    // and answered with the default record, so a content mistake costs balance, not the run.
    static const EnemyConfigurationObject& Find(EnemyType enemyType);

    int MaxLevel() const { return maxLevel; }
    float InitialDamageAmount() const { return initialDamageAmount; }
    float DamageIncreasePerLevel() const { return damageIncreasePerLevel; }
    float InitialHealthAmount() const { return initialHealthAmount; }
    float HealthIncreasePerLevel() const { return healthIncreasePerLevel; }
    float InitialRangeAmount() const { return initialRangeAmount; }
    float RangeIncreasePerLevel() const { return rangeInsreasePerLevel; }
    float InitialAccuracyAmount() const { return initialAccuracyAmount; }
    float AccuracyIncreasePerLevel() const { return accuracyIncreasePerLevel; }
    int InitialBulletPerMinute() const { return initialBulletPerMinute; }
    int BulletIncreasePerLevel() const { return bulletIncreasePerLevel; }

    // The statistics at a level; above MaxLevel() they stay at MaxLevel()'s, below 1 at level 1's.
    EnemyParams ParamsAtLevel(int level) const;

    void Read(engine::RecordReader& reader);

private:
    int maxLevel = 10;
    float initialDamageAmount = 3;
    float damageIncreasePerLevel = 2;
    float initialHealthAmount = 15;
    float healthIncreasePerLevel = 5;
    float initialRangeAmount = 20;
    float rangeInsreasePerLevel = 5;
    float initialAccuracyAmount = 50;
    float accuracyIncreasePerLevel = 2;
    int initialBulletPerMinute = 30;
    int bulletIncreasePerLevel = 15;
};

}  // namespace Tindrel
