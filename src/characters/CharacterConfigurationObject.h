#pragma once

#include <string_view>

#include "engine/core/RecordReader.h"
#include "src/characters/CharacterParams.h"

namespace Tindrel {

// The growth record of one character (assets/CharacterConfigs/<characterName>.json): its statistics
// at level 1 and what each further level adds. A field left out keeps the default below.
class CharacterConfigurationObject {
public:
    static constexpr std::string_view kFolder = "CharacterConfigs/";
    static constexpr int kMaxLevelLimit = 1000;

    // The record of a character, read once and kept. A missing or malformed record is reported on
    // stderr and answered with a default record, so a content mistake costs balance, not the game.
    static const CharacterConfigurationObject& Find(std::string_view charName);

    int MaxLevel() const { return maxLevel; }
    float InitialDamageAmount() const { return initialDamageAmount; }
    float DamageIncreasePerLevel() const { return damageIncreasePerLevel; }
    float InitialHealth() const { return initialHealthAmount; }
    float HealthIncreasePerLevel() const { return healthIncreasePerLevel; }
    float InitialRangeAmount() const { return initialRangeAmount; }
    float RangeIncreasePerLevel() const { return rangeInsreasePerLevel; }
    float InitialAccuracyAmount() const { return initialAccuracyAmount; }
    float AccuracyIncreasePerLevel() const { return accuracyIncreasePerLevel; }
    int InitialBulletAmountPerMinute() const { return initialBulletAmountPerMinute; }
    int BulletIncreaseAmountPerLevel() const { return bulletIncreaseAmountPerLevel; }

    // The statistics at a level; a level above MaxLevel() counts as MaxLevel(), one below 1 as 1.
    CharacterParams ParamsAtLevel(int level) const;

    void Read(engine::RecordReader& reader);

private:
    int maxLevel = 10;
    float initialDamageAmount = 2;
    float damageIncreasePerLevel = 1;
    float initialHealthAmount = 50;
    float healthIncreasePerLevel = 15;
    float initialRangeAmount = 30;
    float rangeInsreasePerLevel = 5;
    float initialAccuracyAmount = 50;
    float accuracyIncreasePerLevel = 2;
    int initialBulletAmountPerMinute = 30;
    int bulletIncreaseAmountPerLevel = 5;
};

}  // namespace Tindrel
