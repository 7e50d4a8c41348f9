#include "src/model/RunBudget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RecordReader.h"
#include "src/combat/PoolManager.h"
#include "src/content/TrackTemplates.h"
#include "src/model/LevelList.h"
#include "src/run/IngameManager.h"
#include "src/run/LevelRecordJson.h"

namespace Tindrel {
namespace {

LevelConfiguration Level(const std::map<std::string, std::string>& changes) {
    return engine::RecordReader::Parse<LevelConfiguration>(fixtures::LevelRecordJson(1, 10, changes),
                                                           "test level");
}

// Three platforms ahead (a window of five), the game's 21 slots, one second of flight, two of effect.
RunBudget Budget() {
    RunBudget::Rules rules;
    rules.platformsAhead = 3;
    rules.slotsPerPlatform = 21;
    rules.bulletFlightTime = 1.f;
    rules.effectLifetime = 2.f;
    return RunBudget(rules);
}

// Towers of LEVEL_3 (four blocks high, 50 shots a minute) and no enemy tanks: the fixture record's
// other chances all above zero, with 2 obstacles and 4 coins at most per platform and 14 platforms.
const std::map<std::string, std::string> kTowers = {{"enemyFrequency", "0"}};
// Nothing but the track itself: two platforms at most.
const std::map<std::string, std::string> kQuiet = {
    {"towerFrequency", "0"},      {"enemyFrequency", "0"},    {"boosterFrequency", "0"},
    {"obstacleFrequency", "0"},   {"coinItemFrequency", "0"}, {"magnetItemFrequency", "0"},
    {"shieldItemFrequency", "0"}, {"minPlatformAmount", "2"}, {"maxPlatformAmount", "3"}};

std::map<std::string_view, size_t> ByName(const RunBudget::Named& named) {
    return {named.begin(), named.end()};
}

// The towers record's pools with platforms of three obstacle looks and two left and one right wall
// look. Bullets: 61 of the player's in a second, one of each of five towers. Boosters: one per tower
// of the window.
const std::map<std::string_view, size_t> kTowerPools = {
    {"listBulletController", 66},  {"listTowerBodyController", 20}, {"listTowerController", 5},
    {"listEnemyController", 0},    {"listBoosterController", 5},    {"listItemController", 30},
    {"listPlatformController", 5}, {"listLeftWallController", 10},  {"listRightWallController", 5},
    {"listObstacleController", 30}};

// The same when no template gives the theme a platform, a wall or an obstacle.
std::map<std::string_view, size_t> WithoutLooks(std::map<std::string_view, size_t> pools) {
    for (const char* name : {"listPlatformController", "listLeftWallController", "listRightWallController",
                             "listObstacleController"})
        pools[name] = 0;
    return pools;
}

// Each ceiling worked out by hand from the record, the rules and the looks.
TEST(RunBudget, TheCeilingsOfEveryPoolAndEffectFollowFromTheRecord) {
    struct Case {
        const char* label;
        std::map<std::string, std::string> record;
        RunBudget::Looks looks;
        float platformLength;
        std::map<std::string_view, size_t> pools;
        std::map<std::string_view, size_t> effects;
    };
    const std::vector<Case> cases = {
        {"towers on every platform of the window",
         kTowers,
         {true, 3, 2, 1},
         10.f,
         kTowerPools,
         // Six platforms within an effect's life (the window and one laid at top speed); blasts for
         // 181 of the player's shots and three of each tower's within three seconds.
         {{"listCollectCoinItemEffect", 24},
          {"listCollectMagnetItemEffect", 6},
          {"listCollectShieldItemEffect", 6},
          {"listBulletExplodeEffect", 196},
          {"listEnemyExplodeEffect", 6},
          {"listTowerBodyExplodeEffect", 24},
          {"listPlayerExplodeEffect", 2},
          {"listObstacleForceEffect", 12}}},
        {"a quiet record keeps the starting effects and only the player's shots",
         kQuiet,
         {true, 3, 2, 1},
         10.f,
         {{"listBulletController", 61},
          {"listTowerBodyController", 0},
          {"listTowerController", 0},
          {"listEnemyController", 0},
          {"listBoosterController", 0},
          {"listItemController", 0},
          {"listPlatformController", 2},
          {"listLeftWallController", 4},
          {"listRightWallController", 2},
          {"listObstacleController", 0}},
         {{"listCollectCoinItemEffect", 6},
          {"listCollectMagnetItemEffect", 2},
          {"listCollectShieldItemEffect", 2},
          {"listBulletExplodeEffect", 181},
          {"listEnemyExplodeEffect", 6},
          {"listTowerBodyExplodeEffect", 12},
          {"listPlayerExplodeEffect", 2},
          {"listObstacleForceEffect", 6}}},
        {"a theme without templates and platforms of unknown length",
         kTowers,
         {false, 0, 0, 0},
         0.f,
         WithoutLooks(kTowerPools),
         // Without a length the reach counts the window twice: ten platforms.
         {{"listCollectCoinItemEffect", 40},
          {"listCollectMagnetItemEffect", 10},
          {"listCollectShieldItemEffect", 10},
          {"listBulletExplodeEffect", 196},
          {"listEnemyExplodeEffect", 10},
          {"listTowerBodyExplodeEffect", 40},
          {"listPlayerExplodeEffect", 2},
          {"listObstacleForceEffect", 20}}},
    };
    const RunBudget budget = Budget();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const LevelConfiguration level = Level(c.record);
        EXPECT_EQ(ByName(budget.PoolCeilings(level, c.looks)), c.pools);
        EXPECT_EQ(ByName(budget.EffectCeilings(level, c.platformLength)), c.effects);
    }
}

// A plan's bound is its busiest window of consecutive entries, the first platforms left empty and a
// platform's load capped at its slots.
TEST(RunBudget, APlansTrackIsItsBusiestWindow) {
    const LevelConfiguration level = Level({{"enemyFrequency", "0"}, {"towerFrequency", "0"}});
    std::vector<PlatformParams> plan(9);
    const int coins[] = {9, 9, 1, 1, 1, 30, 1, 1, 1};
    for (size_t i = 0; i < plan.size(); ++i) {
        plan[i].SetFirstPlatfor(i < 2);
        plan[i].SetChancesOf(level);
        plan[i].SetCoinItemAmount(coins[i]);
        plan[i].SetObstacleAmountPerPlatform(1);
    }
    const RunBudget::Track track = Budget().PlanTrack(level, plan);
    EXPECT_EQ(track.platforms, 5);
    EXPECT_EQ(track.coins, 21 + 4);
    EXPECT_EQ(track.obstacles, 5);
    EXPECT_EQ(track.magnets, 5);
    EXPECT_EQ(track.towers, 0);
    EXPECT_EQ(track.bullets, 0);
    EXPECT_EQ(track.boosters, 3);
    // A short plan lays all of it at once.
    plan.resize(3);
    EXPECT_EQ(Budget().PlanTrack(level, plan).platforms, 3);
}

// A session's stock is every record's bound at its largest, with each enemy kind once and the
// booster kinds only of records that drop boosters.
TEST(RunBudget, ASessionStocksTheBusiestRecordWithEveryKind) {
    const LevelConfiguration towers = Level(kTowers);
    const LevelConfiguration tanks = Level(
        {{"towerFrequency", "0"},
         {"boosterFrequency", "0"},
         {"listEnemyConfiguration",
          R"([{"enemyType": "Enemy_4", "enemyLevel": 2, "frequency": 1},
                    {"enemyType": "Enemy_1", "enemyLevel": 1, "frequency": 1}])"},
         {"listBoosterConfiguration",
          R"([{"boosterType": "DAMAGE_BOOSTER", "frequency": 1, "minBoostUpAmount": 2, "maxBoostUpAmount": 4}])"}});
    const RunBudget budget = Budget();
    const RunBudget::Stock stock = budget.ForSession({towers, tanks}, PlatformType::SNOWY);
    EXPECT_EQ(stock.theme, PlatformType::SNOWY);
    EXPECT_EQ(stock.enemyKinds, (std::vector<EnemyType>{EnemyType::Enemy_4, EnemyType::Enemy_1}));
    EXPECT_EQ(stock.boosterKinds, std::vector<BoosterType>{BoosterType::RANGE_BOOSTER});
    const RunBudget::Track a = budget.RecordTrack(towers), b = budget.RecordTrack(tanks);
    EXPECT_EQ(a.towers, 5);
    EXPECT_EQ(b.enemies, 5);
    EXPECT_EQ(stock.track.towers, 5);
    EXPECT_EQ(stock.track.enemies, 5);
    EXPECT_EQ(stock.track.blocksPerTower, 4);
    EXPECT_EQ(stock.track.boosters, 3);
    EXPECT_EQ(stock.track.coins, 20);
    // Shots in flight at once stay few when play begins; the ceiling allows for bursts.
    EXPECT_EQ(stock.track.bullets, 24);
}

// A run's start makes a coin pick-up for every coin and a blast for every bullet the pools hold, and
// never fewer than a few of each.
TEST(RunBudget, TheEffectsAtAStartCoverThePoolsCoinsAndBullets) {
    RunBudget::Track grown;
    const RunBudget::Effects few = RunBudget::EffectsAtStart(grown);
    EXPECT_EQ(few.collectCoin, 6u);
    EXPECT_EQ(few.bulletExplode, 12u);
    EXPECT_EQ(few.boosterPerKind, 2u);
    grown.coins = 84;
    grown.bullets = 24;
    const RunBudget::Effects busy = RunBudget::EffectsAtStart(grown);
    EXPECT_EQ(busy.collectCoin, 84u);
    EXPECT_EQ(busy.bulletExplode, 24u);
    EXPECT_EQ(busy.enemyExplode, few.enemyExplode);
}

// The game's own records and templates: the ceilings, pool by pool at the most of any record, are the
// ones the pools and effects were held to before the budget had its own unit.
TEST(RunBudget, TheGamesRecordsKeepTheirCeilings) {
    const RunBudget budget = IngameManager::Budget(IngameManager::Authored{}.initialPlatformAmount);
    std::map<std::string_view, size_t> most;
    for (const LevelConfiguration& level : LevelList::Load()->Levels()) {
        const PoolManager pools(TrackTemplates::Pools(level.PlatformType()));
        for (const auto& named : {budget.PoolCeilings(level, pools.Looks(level.PlatformType())),
                                  budget.EffectCeilings(level, pools.PlatformSize().z)})
            for (const auto& [name, ceiling] : named) most[name] = std::max(most[name], ceiling);
    }
    const std::map<std::string_view, size_t> expected = {
        {"listBoosterController", 170},      {"listBulletController", 146},
        {"listBulletExplodeEffect", 385},    {"listCollectCoinItemEffect", 126},
        {"listCollectMagnetItemEffect", 18}, {"listCollectShieldItemEffect", 18},
        {"listEnemyController", 170},        {"listEnemyExplodeEffect", 36},
        {"listItemController", 153},         {"listLeftWallController", 34},
        {"listObstacleController", 204},     {"listObstacleForceEffect", 72},
        {"listPlatformController", 17},      {"listPlayerExplodeEffect", 2},
        {"listRightWallController", 34},     {"listTowerBodyController", 102},
        {"listTowerBodyExplodeEffect", 108}, {"listTowerController", 17}};
    EXPECT_EQ(most, expected);
}

}  // namespace
}  // namespace Tindrel
