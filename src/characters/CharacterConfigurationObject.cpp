#include "src/characters/CharacterConfigurationObject.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"

namespace Tindrel {

const CharacterConfigurationObject& CharacterConfigurationObject::Find(std::string_view charName) {
    static const CharacterConfigurationObject fallback;
    const std::string path = std::string(kFolder) + std::string(charName);
    try {
        if (auto record = engine::Resources::Load<CharacterConfigurationObject>(path)) return *record;
        std::fprintf(stderr, "tindrel: %s.json: not found under %s; using the default growth\n", path.c_str(),
                     engine::Resources::AssetRoot().c_str());
    } catch (const engine::ContentError& error) {
        std::fprintf(stderr, "tindrel: %s; using the default growth\n", error.what());
    }
    return fallback;
}

CharacterParams CharacterConfigurationObject::ParamsAtLevel(int level) const {
    // Stored levels start at 1; a lower one can only come from a damaged store and counts as 1.
    const int n = std::clamp(level, 1, maxLevel) - 1;
    const auto steps = static_cast<float>(n);
    CharacterParams params;
    params.SetDamageAmount(initialDamageAmount + damageIncreasePerLevel * steps);
    params.SetHealthAmount(initialHealthAmount + healthIncreasePerLevel * steps);
    params.SetRangeAmount(initialRangeAmount + rangeInsreasePerLevel * steps);
    params.SetAccuracyAmount(initialAccuracyAmount + accuracyIncreasePerLevel * steps);
    params.SetBulletAmountPerMinute(initialBulletAmountPerMinute + n * bulletIncreaseAmountPerLevel);
    return params;
}

void CharacterConfigurationObject::Read(engine::RecordReader& reader) {
    // Bounded so that the statistics at the highest level stay far inside the int range.
    if (reader.Has("maxLevel")) reader.ReadBetween("maxLevel", maxLevel, 1, kMaxLevelLimit);
    reader.ReadOptional("initialDamageAmount", initialDamageAmount);
    reader.ReadOptional("damageIncreasePerLevel", damageIncreasePerLevel);
    reader.ReadOptional("initialHealthAmount", initialHealthAmount);
    reader.ReadOptional("healthIncreasePerLevel", healthIncreasePerLevel);
    reader.ReadOptional("initialRangeAmount", initialRangeAmount);
    reader.ReadOptional("rangeInsreasePerLevel", rangeInsreasePerLevel);
    reader.ReadOptional("initialAccuracyAmount", initialAccuracyAmount);
    reader.ReadOptional("accuracyIncreasePerLevel", accuracyIncreasePerLevel);
    reader.ReadOptional("initialBulletAmountPerMinute", initialBulletAmountPerMinute);
    reader.ReadOptional("bulletIncreaseAmountPerLevel", bulletIncreaseAmountPerLevel);
}

}  // namespace Tindrel
