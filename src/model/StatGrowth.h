#pragma once

#include <string_view>

#include "engine/core/RecordReader.h"
#include "src/model/CombatParams.h"

namespace Tindrel {

// Linear growth of the combat statistics: the values at level 1 and what each further level adds,
// up to maxLevel. Character and enemy records both hold one; the owner sets its own defaults.
struct StatGrowth {
    static constexpr int kMaxLevelLimit = 1000;

    // The record fields of the bullet rate, which the character and enemy records name differently.
    struct BulletFields {
        std::string_view initial;
        std::string_view increasePerLevel;
    };

    int maxLevel = 10;
    float initialDamageAmount = 0;
    float damageIncreasePerLevel = 0;
    float initialHealthAmount = 0;
    float healthIncreasePerLevel = 0;
    float initialRangeAmount = 0;
    float rangeIncreasePerLevel = 0;
    float initialAccuracyAmount = 0;
    float accuracyIncreasePerLevel = 0;
    int initialBulletPerMinute = 0;
    int bulletIncreasePerLevel = 0;

    // The statistics at a level; above maxLevel they stay at maxLevel's, below 1 at level 1's.
    CombatParams AtLevel(int level) const;

    // Every field is optional: one left out keeps what it holds.
    void Read(engine::RecordReader& reader, BulletFields bulletFields);
};

}  // namespace Tindrel
