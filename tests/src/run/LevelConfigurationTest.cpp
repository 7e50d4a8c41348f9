#include "src/model/LevelConfiguration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelRecordJson.h"
#include "engine/core/ContentError.h"
#include "src/model/PlatformTemplateConfiguration.h"

namespace Tindrel {
namespace {

using fixtures::LevelRecordJson;

LevelConfiguration Parse(const std::string& text) {
    return engine::RecordReader::Parse<LevelConfiguration>(text, "Level.json");
}

TEST(LevelConfigurationTest, RecordMadeInCodeHasTheDefaults) {
    const LevelConfiguration level;
    EXPECT_EQ(level.MinLevel(), 1);
    EXPECT_EQ(level.MaxLevel(), 1);
    EXPECT_TRUE(level.BackgroundMusicClip().empty());
    EXPECT_EQ(level.MinPlayerMovementSpeed(), 3);
    EXPECT_EQ(level.MaxPlayerMovementSpeed(), 5);
    EXPECT_EQ(level.MinPlayerSteeringSpeed(), 2);
    EXPECT_EQ(level.MaxPlayerSteeringSpeed(), 4);
    EXPECT_FLOAT_EQ(level.CoinItemFrequency(), 0.2f);
    EXPECT_EQ(level.MinCoinItemAmount(), 1);
    EXPECT_EQ(level.MaxCoinItemAmount(), 5);
    EXPECT_FLOAT_EQ(level.MagnetItemFrequency(), 0.05f);
    EXPECT_FLOAT_EQ(level.ShieldItemFrequency(), 0.01f);
    EXPECT_EQ(level.PlatformType(), PlatformType::FOREST);
    EXPECT_EQ(level.MinPlatformAmount(), 10);
    EXPECT_EQ(level.MaxPlatformAmount(), 20);
    EXPECT_FLOAT_EQ(level.TowerFrequency(), 0.1f);
    EXPECT_TRUE(level.ListTowerConfiguration().empty());
    EXPECT_FLOAT_EQ(level.EnemyFrequency(), 0.1f);
    EXPECT_FLOAT_EQ(level.MinEnemyMovementSpeed(), 1.f);
    EXPECT_FLOAT_EQ(level.MaxEnemyMovementSpeed(), 2.f);
    EXPECT_TRUE(level.ListEnemyConfiguration().empty());
    EXPECT_FLOAT_EQ(level.BoosterFrequency(), 0.1f);
    EXPECT_TRUE(level.ListBoosterConfiguration().empty());
    EXPECT_FLOAT_EQ(level.ObstacleFrequency(), 0.1f);
    EXPECT_EQ(level.MinObstacleAmountPerPlatform(), 1);
    EXPECT_EQ(level.MaxObstacleAmountPerPlatform(), 3);

    const TowerConfiguration tower;
    EXPECT_EQ(tower.TowerLevel(), TowerLevel::LEVEL_1);
    EXPECT_FLOAT_EQ(tower.Frequency(), 0.1f);
    const EnemyConfiguration enemy;
    EXPECT_EQ(enemy.EnemyType(), EnemyType::Enemy_0);
    EXPECT_EQ(enemy.EnemyLevel(), 1);
    EXPECT_FLOAT_EQ(enemy.Frequency(), 0.1f);
    const BoosterConfiguration booster;
    EXPECT_EQ(booster.BoosterType(), BoosterType::HEALTH_BOOSTER);
    EXPECT_FLOAT_EQ(booster.Frequency(), 0.1f);
    EXPECT_EQ(booster.MinBoostUpAmount(), 1);
    EXPECT_EQ(booster.MaxBoostUpAmount(), 2);

    const PlatformTemplateConfiguration platforms;
    EXPECT_FALSE(platforms.PlatformControllerTemplate());
    EXPECT_TRUE(platforms.ObstacleControllerTemplates().empty());
}

TEST(LevelConfigurationTest, RangeIsHalfOpen) {
    EXPECT_FALSE(LevelConfiguration().ContainsLevel(1));  // the default 1..1 serves no level
    const LevelConfiguration level = Parse(LevelRecordJson(1, 5));
    EXPECT_FALSE(level.ContainsLevel(0));
    EXPECT_TRUE(level.ContainsLevel(1));
    EXPECT_TRUE(level.ContainsLevel(4));
    EXPECT_FALSE(level.ContainsLevel(5));
}

TEST(LevelConfigurationTest, ReadsEveryAuthoredField) {
    const LevelConfiguration level = Parse(LevelRecordJson(6, 11));
    EXPECT_EQ(level.MinLevel(), 6);
    EXPECT_EQ(level.BackgroundMusicClip(), "Music/FOREST");
    EXPECT_EQ(level.PlatformType(), PlatformType::DESERT);
    EXPECT_FLOAT_EQ(level.MaxEnemyMovementSpeed(), 2.5f);
    EXPECT_EQ(level.MaxObstacleAmountPerPlatform(), 3);
    ASSERT_EQ(level.ListTowerConfiguration().size(), 1u);
    EXPECT_EQ(level.ListTowerConfiguration()[0].TowerLevel(), TowerLevel::LEVEL_3);
    ASSERT_EQ(level.ListEnemyConfiguration().size(), 1u);
    EXPECT_EQ(level.ListEnemyConfiguration()[0].EnemyType(), EnemyType::Enemy_4);
    EXPECT_EQ(level.ListEnemyConfiguration()[0].EnemyLevel(), 2);
    ASSERT_EQ(level.ListBoosterConfiguration().size(), 1u);
    EXPECT_EQ(level.ListBoosterConfiguration()[0].BoosterType(), BoosterType::RANGE_BOOSTER);
    EXPECT_EQ(level.ListBoosterConfiguration()[0].MaxBoostUpAmount(), 4);
}

TEST(LevelConfigurationTest, RejectsWhatTheRunCannotUse) {
    struct Case {
        std::map<std::string, std::string> changes;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{{"platformType", "\"FORESTT\""}},
         "Level.json: platformType: unknown value \"FORESTT\" (one of FOREST, DESERT, CEMETERY, SNOWY, "
         "SPRING)"},
        {{{"towerFrequency", "1.2"}}, "Level.json: towerFrequency: 1.2 is outside 0 to 1"},
        {{{"coinItemFrequency", "-0.1"}}, "Level.json: coinItemFrequency: -0.1 is outside 0 to 1"},
        {{{"maxPlatformAmount", "9"}}, "Level.json: maxPlatformAmount: 9 is below minPlatformAmount 10"},
        {{{"maxEnemyMovementSpeed", "1"}},
         "Level.json: maxEnemyMovementSpeed: 1 is below minEnemyMovementSpeed 1.5"},
        {{{"listEnemyConfiguration", "[]"}},
         "Level.json: listEnemyConfiguration: is empty although enemyFrequency is above 0"},
        {{{"listBoosterConfiguration", "[]"}},
         "Level.json: listBoosterConfiguration: is empty although boosterFrequency is above 0"},
        {{{"listTowerConfiguration", "[]"}},
         "Level.json: listTowerConfiguration: is empty although towerFrequency is above 0"},
        {{{"listTowerConfiguration", R"([{"towerLevel": "LEVEL_11", "frequency": 1}])"}},
         "Level.json: listTowerConfiguration[0].towerLevel: unknown value \"LEVEL_11\" (one of LEVEL_1, "
         "LEVEL_2, "
         "LEVEL_3, LEVEL_4, LEVEL_5, LEVEL_6, LEVEL_7, LEVEL_8, LEVEL_9, LEVEL_10)"},
        {{{"listEnemyConfiguration", R"([{"enemyType": "Enemy_1", "enemyLevel": 0, "frequency": 1}])"}},
         "Level.json: listEnemyConfiguration[0].enemyLevel: 0 is outside 1 to 2147483647"},
        {{{"listBoosterConfiguration",
           R"([{"boosterType": "HEALTH_BOOSTER", "frequency": 1, "minBoostUpAmount": 3, "maxBoostUpAmount": 2}])"}},
         "Level.json: listBoosterConfiguration[0].maxBoostUpAmount: 2 is below minBoostUpAmount 3"},
        {{{"obstacleFrequency", ""}}, "Level.json: obstacleFrequency: missing field"},
        {{{"backgroundMusic", "\"Music/FOREST\""}}, "Level.json: backgroundMusic: unknown field"},
    };
    for (const Case& c : cases) {
        try {
            Parse(LevelRecordJson(1, 5, c.changes));
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(LevelConfigurationTest, EmptyListsAreFineWhereNothingDrawsFromThem) {
    const LevelConfiguration level = Parse(LevelRecordJson(1, 5,
                                                           {{"enemyFrequency", "0"},
                                                            {"listEnemyConfiguration", "[]"},
                                                            {"towerFrequency", "0"},
                                                            {"listTowerConfiguration", "[]"},
                                                            {"boosterFrequency", "0"},
                                                            {"listBoosterConfiguration", "[]"}}));
    EXPECT_TRUE(level.ListEnemyConfiguration().empty());
}

}  // namespace
}  // namespace Tindrel
