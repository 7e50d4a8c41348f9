#include "src/model/StatGrowth.h"

#include <algorithm>

namespace Tindrel {

CombatParams StatGrowth::AtLevel(int level) const {
    // Stored levels start at 1; a lower one can only come from a damaged store and counts as 1.
    const int n = std::clamp(level, 1, maxLevel) - 1;
    const auto steps = static_cast<float>(n);
    CombatParams params;
    params.SetDamageAmount(initialDamageAmount + damageIncreasePerLevel * steps);
    params.SetHealthAmount(initialHealthAmount + healthIncreasePerLevel * steps);
    params.SetRangeAmount(initialRangeAmount + rangeIncreasePerLevel * steps);
    params.SetAccuracyAmount(initialAccuracyAmount + accuracyIncreasePerLevel * steps);
    params.SetBulletAmountPerMinute(initialBulletPerMinute + n * bulletIncreasePerLevel);
    return params;
}

void StatGrowth::Read(engine::RecordReader& reader, BulletFields bulletFields) {
    // Bounded so that the statistics at the highest level stay far inside the int range.
    if (reader.Has("maxLevel")) reader.ReadBetween("maxLevel", maxLevel, 1, kMaxLevelLimit);
    reader.ReadOptional("initialDamageAmount", initialDamageAmount);
    reader.ReadOptional("damageIncreasePerLevel", damageIncreasePerLevel);
    reader.ReadOptional("initialHealthAmount", initialHealthAmount);
    reader.ReadOptional("healthIncreasePerLevel", healthIncreasePerLevel);
    reader.ReadOptional("initialRangeAmount", initialRangeAmount);
    // The records spell it this way.
    reader.ReadOptional("rangeInsreasePerLevel", rangeIncreasePerLevel);
    reader.ReadOptional("initialAccuracyAmount", initialAccuracyAmount);
    reader.ReadOptional("accuracyIncreasePerLevel", accuracyIncreasePerLevel);
    reader.ReadOptional(bulletFields.initial, initialBulletPerMinute);
    reader.ReadOptional(bulletFields.increasePerLevel, bulletIncreasePerLevel);
}

}  // namespace Tindrel
