#pragma once

#include <string_view>

#include "engine/core/RecordReader.h"
#include "src/model/EnemyParams.h"
#include "src/model/EnemyType.h"
#include "src/model/StatGrowth.h"

namespace Tindrel {

// The growth record of one enemy type (assets/EnemyConfigs/<Enemy_N>.json): its statistics at level 1
// and what each further level adds, up to maxLevel. A field left out keeps the default below.
class EnemyConfigurationObject {
public:
    static constexpr std::string_view kFolder = "EnemyConfigs/";
    static constexpr int kMaxLevelLimit = StatGrowth::kMaxLevelLimit;

    // The record of a type, read once and kept. A missing or malformed record is reported on stderr
    // and answered with the default record, so a content mistake costs balance, not the run.
    static const EnemyConfigurationObject& Find(EnemyType enemyType);

    int MaxLevel() const { return growth.maxLevel; }
    float InitialDamageAmount() const { return growth.initialDamageAmount; }
    float DamageIncreasePerLevel() const { return growth.damageIncreasePerLevel; }
    float InitialHealthAmount() const { return growth.initialHealthAmount; }
    float HealthIncreasePerLevel() const { return growth.healthIncreasePerLevel; }
    float InitialRangeAmount() const { return growth.initialRangeAmount; }
    float RangeIncreasePerLevel() const { return growth.rangeIncreasePerLevel; }
    float InitialAccuracyAmount() const { return growth.initialAccuracyAmount; }
    float AccuracyIncreasePerLevel() const { return growth.accuracyIncreasePerLevel; }
    int InitialBulletPerMinute() const { return growth.initialBulletPerMinute; }
    int BulletIncreasePerLevel() const { return growth.bulletIncreasePerLevel; }

    // The statistics at a level; above MaxLevel() they stay at MaxLevel()'s, below 1 at level 1's.
    EnemyParams ParamsAtLevel(int level) const { return growth.AtLevel(level); }

    void Read(engine::RecordReader& reader) {
        growth.Read(reader, {"initialBulletPerMinute", "bulletIncreasePerLevel"});
    }

private:
    StatGrowth growth{.maxLevel = 10,
                      .initialDamageAmount = 3,
                      .damageIncreasePerLevel = 2,
                      .initialHealthAmount = 15,
                      .healthIncreasePerLevel = 5,
                      .initialRangeAmount = 20,
                      .rangeIncreasePerLevel = 5,
                      .initialAccuracyAmount = 50,
                      .accuracyIncreasePerLevel = 2,
                      .initialBulletPerMinute = 30,
                      .bulletIncreasePerLevel = 15};
};

}  // namespace Tindrel
