#include <gtest/gtest.h>

#include <string>

#include "engine/core/Resources.h"
#include "src/content/CharacterRoster.h"
#include "src/model/EnumText.h"
#include "src/model/TowerConfigurationObject.h"
#include "src/model/TowerLevel.h"
#include "src/model/Utilities.h"

namespace {

using Tindrel::TowerConfigurationObject;

TEST(TowerConfigurationObject, EveryLevelHasItsRecordAndEachIsTougherThanTheOneBefore) {
    engine::Resources::SetAssetRoot(TINDREL_SOURCE_ASSETS);
    std::shared_ptr<const TowerConfigurationObject> previous;
    for (std::string_view name : Tindrel::kTowerLevelNames) {
        const auto record =
            Tindrel::Utilities::GetTowerConfigurationObject(*Tindrel::FromString<Tindrel::TowerLevel>(name));
        ASSERT_NE(record, nullptr) << name;
        const TowerConfigurationObject& r = *record;
        EXPECT_LE(r.MinHealthAmount(), r.MaxHealthAmount()) << name;
        EXPECT_LE(r.AccuracyAmount(), 100.f) << name << ": accuracy is a percentage";
        if (previous) {
            const TowerConfigurationObject& p = *previous;
            EXPECT_GT(r.MinHealthAmount(), p.MinHealthAmount()) << name;
            EXPECT_GT(r.MaxHealthAmount(), p.MaxHealthAmount()) << name;
            EXPECT_GE(r.DamageAmount(), p.DamageAmount()) << name;
            EXPECT_GE(r.RangeAmount(), p.RangeAmount()) << name;
            EXPECT_GE(r.AccuracyAmount(), p.AccuracyAmount()) << name;
            EXPECT_GE(r.BulletAmountPerMinute(), p.BulletAmountPerMinute()) << name;
        }
        previous = record;
    }
    engine::Resources::SetAssetRoot("");
}

// A tower stays in the tank's line of fire for only a shot or two of the free character: the first
// towers must fall to two of them, or a new player can never destroy one.
TEST(TowerConfigurationObject, TheFirstTowersFallToTwoShotsOfTheFreeCharacter) {
    engine::Resources::SetAssetRoot(TINDREL_SOURCE_ASSETS);
    const auto roster = Tindrel::CharacterRoster::Load();
    ASSERT_FALSE(roster->Characters().empty());
    const std::string& free = roster->Characters().front().CharacterName();
    ASSERT_EQ(roster->Characters().front().PriceToUnlock(), 0) << free;
    const float damage = Tindrel::Utilities::GetCharacterParamsConfiguration(free, 1).DamageAmount();
    const auto first = Tindrel::Utilities::GetTowerConfigurationObject(Tindrel::TowerLevel::LEVEL_1);
    ASSERT_NE(first, nullptr);
    EXPECT_LE(first->MaxHealthAmount(), 2.f * damage) << free;
    engine::Resources::SetAssetRoot("");
}

}  // namespace
