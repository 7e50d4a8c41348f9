#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/prefs/TempFolder.h"
#include "src/content/CharacterRoster.h"
#include "src/model/CharacterConfigurationObject.h"
#include "src/model/Utilities.h"

namespace Tindrel {
namespace {

// Growth records in an asset folder of the test's own.
class CharacterStatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_.File("CharacterConfigs"));
        Write("Plain", "{}");  // every field at its default
        Write("Short", R"({"maxLevel": 3, "initialDamageAmount": 1.5, "damageIncreasePerLevel": 0.25,
                          "initialBulletAmountPerMinute": 40, "bulletIncreaseAmountPerLevel": -3})");
        Write("Broken", R"({"maxLevel": 10, "initialDamage": 4})");  // a misspelt field
        engine::Resources::SetAssetRoot(folder_.path());
    }
    void TearDown() override { engine::Resources::SetAssetRoot(""); }

    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder_.File("CharacterConfigs/" + name + ".json")) << text;
    }

    TempFolder folder_;
};

struct Stats {
    float damage, health, range, accuracy;
    int bulletsPerMinute;
};

void ExpectStats(const CharacterParams& p, const Stats& s, const std::string& label) {
    EXPECT_FLOAT_EQ(p.DamageAmount(), s.damage) << label;
    EXPECT_FLOAT_EQ(p.HealthAmount(), s.health) << label;
    EXPECT_FLOAT_EQ(p.RangeAmount(), s.range) << label;
    EXPECT_FLOAT_EQ(p.AccuracyAmount(), s.accuracy) << label;
    EXPECT_EQ(p.BulletAmountPerMinute(), s.bulletsPerMinute) << label;
}

TEST_F(CharacterStatsTest, StatisticsGrowPerLevelUpToTheHighest) {
    struct Case {
        std::string name;
        int level;
        Stats stats;
        bool isMax;
    };
    const std::vector<Case> cases = {
        {"Plain", 1, {2, 50, 30, 50, 30}, false},
        {"Plain", 5, {6, 110, 50, 58, 50}, false},
        {"Plain", 9, {10, 170, 70, 66, 70}, false},
        {"Plain", 10, {11, 185, 75, 68, 75}, true},
        {"Plain", 12, {11, 185, 75, 68, 75}, true},  // a stored level above the highest
        {"Short", 2, {1.75f, 65, 35, 52, 37}, false},
        {"Short", 3, {2, 80, 40, 54, 34}, true},
        {"Short", 0, {1.5f, 50, 30, 50, 40}, false},  // below 1 only from a damaged store: as level 1
        // No record, or one that cannot be read: the default growth, reported, never a crash.
        {"Nobody", 10, {11, 185, 75, 68, 75}, true},
        {"Broken", 1, {2, 50, 30, 50, 30}, false},
    };
    for (const Case& c : cases) {
        const std::string label = c.name + " at level " + std::to_string(c.level);
        ExpectStats(Utilities::GetCharacterParamsConfiguration(c.name, c.level), c.stats, label);
        EXPECT_EQ(Utilities::IsMaxLevel(c.name, c.level), c.isMax) << label;
    }
    const std::vector<std::pair<std::string, Stats>> highest = {{"Plain", {11, 185, 75, 68, 75}},
                                                                {"Short", {2, 80, 40, 54, 34}}};
    for (const auto& [name, stats] : highest)
        ExpectStats(Utilities::GetMaxCharacterParamsConfiguration(name), stats, name + " at its highest");
}

TEST_F(CharacterStatsTest, EveryDesignOfTheRosterHasAGrowthRecordThatOnlyGrows) {
    engine::Resources::SetAssetRoot("");
    const auto roster = CharacterRoster::Load();
    for (const CharacterDesign& design : roster->Characters()) {
        const std::string& name = design.CharacterName();
        // Loaded directly, so a missing record fails here instead of falling back.
        const auto record = engine::Resources::Load<CharacterConfigurationObject>(
            std::string(CharacterConfigurationObject::kFolder) + name);
        ASSERT_TRUE(record) << name;
        CharacterParams previous = Utilities::GetCharacterParamsConfiguration(name, 1);
        EXPECT_GT(previous.DamageAmount(), 0) << name;
        EXPECT_GT(previous.HealthAmount(), 0) << name;
        EXPECT_GT(previous.BulletAmountPerMinute(), 0) << name;
        for (int level = 2; level <= record->MaxLevel(); ++level) {
            const CharacterParams next = Utilities::GetCharacterParamsConfiguration(name, level);
            EXPECT_GT(next.DamageAmount(), previous.DamageAmount()) << name << " " << level;
            EXPECT_GT(next.HealthAmount(), previous.HealthAmount()) << name << " " << level;
            EXPECT_GE(next.RangeAmount(), previous.RangeAmount()) << name << " " << level;
            EXPECT_GE(next.AccuracyAmount(), previous.AccuracyAmount()) << name << " " << level;
            EXPECT_GE(next.BulletAmountPerMinute(), previous.BulletAmountPerMinute()) << name << " " << level;
            previous = next;
        }
        EXPECT_LE(previous.AccuracyAmount(), 100) << name << ": accuracy is a percentage";
    }
}

}  // namespace
}  // namespace Tindrel
