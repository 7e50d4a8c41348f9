#pragma once

#include <string_view>

#include "engine/core/RecordReader.h"
#include "src/model/CharacterParams.h"
#include "src/model/StatGrowth.h"

namespace Tindrel {

// The growth record of one character (assets/CharacterConfigs/<characterName>.json): its statistics
// at level 1 and what each further level adds. A field left out keeps the default below.
class CharacterConfigurationObject {
public:
    static constexpr std::string_view kFolder = "CharacterConfigs/";
    static constexpr int kMaxLevelLimit = StatGrowth::kMaxLevelLimit;

    // The record of a character, read once and kept. A missing or malformed record is reported on
    // stderr and answered with a default record, so a content mistake costs balance, not the game.
    static const CharacterConfigurationObject& Find(std::string_view charName);

    int MaxLevel() const { return growth.maxLevel; }
    float InitialDamageAmount() const { return growth.initialDamageAmount; }
    float DamageIncreasePerLevel() const { return growth.damageIncreasePerLevel; }
    float InitialHealth() const { return growth.initialHealthAmount; }
    float HealthIncreasePerLevel() const { return growth.healthIncreasePerLevel; }
    float InitialRangeAmount() const { return growth.initialRangeAmount; }
    float RangeIncreasePerLevel() const { return growth.rangeIncreasePerLevel; }
    float InitialAccuracyAmount() const { return growth.initialAccuracyAmount; }
    float AccuracyIncreasePerLevel() const { return growth.accuracyIncreasePerLevel; }
    int InitialBulletAmountPerMinute() const { return growth.initialBulletPerMinute; }
    int BulletIncreaseAmountPerLevel() const { return growth.bulletIncreasePerLevel; }

    // The statistics at a level; a level above MaxLevel() counts as MaxLevel(), one below 1 as 1.
    CharacterParams ParamsAtLevel(int level) const { return growth.AtLevel(level); }

    void Read(engine::RecordReader& reader) {
        growth.Read(reader, {"initialBulletAmountPerMinute", "bulletIncreaseAmountPerLevel"});
    }

private:
    StatGrowth growth{.maxLevel = 10,
                      .initialDamageAmount = 2,
                      .damageIncreasePerLevel = 1,
                      .initialHealthAmount = 50,
                      .healthIncreasePerLevel = 15,
                      .initialRangeAmount = 30,
                      .rangeIncreasePerLevel = 5,
                      .initialAccuracyAmount = 50,
                      .accuracyIncreasePerLevel = 2,
                      .initialBulletPerMinute = 30,
                      .bulletIncreasePerLevel = 5};
};

}  // namespace Tindrel
