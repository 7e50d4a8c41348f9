#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/prefs/SettingsStore.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/run/IngameManager.h"
#include "src/services/ServiceLinks.h"
#include "src/world/FinishPlatformController.h"
#include "src/world/ItemController.h"
#include "src/world/ObstacleController.h"
#include "src/world/PlatformController.h"
#include "src/world/TrackFixture.h"
#include "src/world/WallController.h"

namespace Tindrel {
namespace {

constexpr int kLast = std::numeric_limits<int>::max();

class IngameManagerTest : public TrackFixture {};

std::vector<float> PlatformZs(const std::vector<PlatformController*>& platforms) {
    std::vector<float> zs;
    for (const PlatformController* p : platforms) zs.push_back(p->transform().position().z);
    std::sort(zs.begin(), zs.end());
    return zs;
}

TEST_F(IngameManagerTest, APlanShorterThanTheFirstBatchPutsTheFinishOnTheNextRequestAndIgnoresTheRest) {
    AddPools();
    AddTank(engine::Vector3(0.f));
    FinishPlatformController* finish = AddFinish();
    IngameManager* run =
        AddRun({Level(1, kLast, {{"minPlatformAmount", "12"}, {"maxPlatformAmount", "13"}})}, finish);
    Step();

    ASSERT_EQ(run->ListPlatformParams().size(), 12u);
    EXPECT_EQ(run->PlatformParamsIndex(), 12);
    std::vector<float> expected;
    for (int i = 0; i < 12; ++i) expected.push_back(10.f * float(i));
    EXPECT_EQ(PlatformZs(Active<PlatformController>()), expected);
    // The 13th of the 15 requests: the finish at the far edge of the last platform.
    ASSERT_TRUE(finish->sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(finish->transform().position().z, 115.f);
    for (engine::Transform* part : finish->PlatformsTrans())
        EXPECT_EQ(part->sceneObject().activeSelf(), part->sceneObject().name() == "DESERT")
            << part->sceneObject().name();

    run->CreateNextPlatform();
    EXPECT_EQ(Active<PlatformController>().size(), 12u);
    EXPECT_EQ(run->PlatformParamsIndex(), 12);
    EXPECT_FLOAT_EQ(finish->transform().position().z, 115.f);
}

TEST_F(IngameManagerTest, APlanOfNoEntriesPutsTheFinishHalfAPlatformBehindTheStart) {
    AddPools();
    AddTank(engine::Vector3(3.f, 0.f, 7.f));
    FinishPlatformController* finish = AddFinish();
    IngameManager* run =
        AddRun({Level(1, kLast, {{"minPlatformAmount", "0"}, {"maxPlatformAmount", "0"}})}, finish);
    Step();

    EXPECT_TRUE(run->ListPlatformParams().empty());
    EXPECT_TRUE(Active<PlatformController>().empty());
    ASSERT_TRUE(finish->sceneObject().activeSelf());
    const engine::Vector3 at = finish->transform().position();
    EXPECT_FLOAT_EQ(at.x, 3.f);
    EXPECT_FLOAT_EQ(at.z, 2.f);
}

TEST_F(IngameManagerTest, TheFirstThreePlatformsCarryWallsOnly) {
    AddPools();
    AddTank(engine::Vector3(0.f));
    const std::map<std::string, std::string> everything = {
        {"minPlatformAmount", "8"},   {"maxPlatformAmount", "9"},  {"obstacleFrequency", "1"},
        {"coinItemFrequency", "1"},   {"towerFrequency", "1"},     {"enemyFrequency", "1"},
        {"magnetItemFrequency", "1"}, {"shieldItemFrequency", "1"}};
    AddRun({Level(1, kLast, everything)}, AddFinish());
    Step();

    std::vector<float> contentZ;
    for (const ObstacleController* o : Active<ObstacleController>())
        contentZ.push_back(o->transform().position().z);
    for (const ItemController* i : Active<ItemController>()) contentZ.push_back(i->transform().position().z);
    ASSERT_FALSE(contentZ.empty());
    // Platforms 0, 1 and 2 span z from -5 to 25.
    EXPECT_GT(*std::min_element(contentZ.begin(), contentZ.end()), 25.f);
    EXPECT_EQ(Active<WallController>().size(), 2 * 8u);
}

// The run the services and the screens see is the newest manager, and there is none once it is gone:
// an older manager dying late must not take the newer one's place with it.
TEST_F(IngameManagerTest, TheRunBelowTheManagerIsTheNewestOneAndNoneOnceItIsGone) {
    EXPECT_EQ(ServiceLinks::Run(), nullptr);
    IngameManager* first = AddRun({}, nullptr);
    EXPECT_EQ(ServiceLinks::Run(), first);
    IngameManager* second = AddRun({}, nullptr);
    EXPECT_EQ(ServiceLinks::Run(), second);
    Step();
    EXPECT_EQ(IngameManager::Instance(), second);
    EXPECT_EQ(ServiceLinks::Run(), second);
    engine::SceneObject::Destroy(&second->sceneObject());
    Step();
    EXPECT_EQ(ServiceLinks::Run(), nullptr);
}

// Saved level, the level the run plays, its theme and what a completed run stores.
struct LevelCase {
    int testingLevel;
    int savedLevel;
    int playedLevel;
    PlatformType theme;
    int savedAfterCompletion;
};

class IngameManagerLevelTest : public TrackFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(IngameManagerLevelTest, PicksTheLevelAndSavesOnlyWithoutATestingLevel) {
    const LevelCase& c = GetParam();
    store_->SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, c.savedLevel);
    AddPools();
    AddTank(engine::Vector3(0.f));
    IngameManager* run =
        AddRun({Level(1, 4, {{"platformType", "\"FOREST\""}}), Level(4, 10, {{"platformType", "\"SNOWY\""}})},
               AddFinish(), c.testingLevel);
    Step();
    EXPECT_EQ(run->CurrentLevel(), c.playedLevel);
    EXPECT_EQ(run->PlatformType(), c.theme);

    run->PlayingGame();
    run->CompletedLevel();
    EXPECT_EQ(run->IngameState(), IngameState::Ingame_CompleteLevel);
    EXPECT_EQ(store_->GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 0), c.savedAfterCompletion);
}

INSTANTIATE_TEST_SUITE_P(Levels, IngameManagerLevelTest,
                         ::testing::Values(LevelCase{4, 2, 4, PlatformType::SNOWY, 2},
                                           LevelCase{0, 2, 2, PlatformType::FOREST, 3},
                                           // Beyond every record: the last record serves it.
                                           LevelCase{0, 50, 50, PlatformType::SNOWY, 51}));

// The level is resolved once, when the run is built: a store that changes before the first frame
// does not change what the run plays (nor the theme the scene was lit for).
TEST_F(IngameManagerTest, PlaysTheLevelItWasHandedNotTheOneStoredAtItsStart) {
    store_->SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 2);
    AddPools();
    AddTank(engine::Vector3(0.f));
    IngameManager* run =
        AddRun({Level(1, 4, {{"platformType", "\"FOREST\""}}), Level(4, 10, {{"platformType", "\"SNOWY\""}})},
               AddFinish());
    store_->SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 7);
    Step();
    EXPECT_EQ(run->CurrentLevel(), 2);
    EXPECT_EQ(run->PlatformType(), PlatformType::FOREST);
}

TEST_F(IngameManagerTest, ASecondDestructionAfterAReviveEndsTheRun) {
    AddPools();
    PlayerController* tank = AddTank(engine::Vector3(0.f));
    IngameManager* run =
        AddRun({Level(1, kLast, {{"obstacleFrequency", "0"}, {"coinItemFrequency", "0"}})}, AddFinish());
    std::vector<IngameState> states;
    const auto handle =
        IngameManager::IngameStateChanged.Subscribe([&](IngameState s) { states.push_back(s); });
    Step();
    run->PlayingGame();
    StepFor(0.5f);
    ASSERT_EQ(tank->PlayerState(), PlayerState::Player_Living);

    // Into the left wall: no advertisement is ever ready yet, so the run ends at once.
    tank->transform().SetPosition(engine::Vector3(-13.5f, 0.f, tank->transform().position().z));
    Step();
    EXPECT_EQ(tank->PlayerState(), PlayerState::Player_Died);
    EXPECT_EQ(run->IngameState(), IngameState::Ingame_GameOver);

    // A granted revive, as the advertisement's reward would give it.
    run->Revive();
    run->SetContinueGame();
    StepFor(0.8f);
    EXPECT_TRUE(run->IsRevived());
    ASSERT_EQ(tank->PlayerState(), PlayerState::Player_Living);

    tank->transform().SetPosition(engine::Vector3(13.5f, 0.f, tank->transform().position().z));
    Step();
    EXPECT_EQ(tank->PlayerState(), PlayerState::Player_Died);
    EXPECT_EQ(run->IngameState(), IngameState::Ingame_GameOver);
    EXPECT_EQ(states, (std::vector<IngameState>{IngameState::Ingame_Playing, IngameState::Ingame_GameOver,
                                                IngameState::Ingame_Revive, IngameState::Ingame_Playing,
                                                IngameState::Ingame_GameOver}));
    IngameManager::IngameStateChanged.Unsubscribe(handle);
}

// The revive screen's countdown may run out in the moment between a granted revive and the run
// going on: the granted revive wins.
TEST_F(IngameManagerTest, ACountdownEndingRightAfterAGrantedReviveLeavesTheRunGoingOn) {
    IngameManager* run = AddRun({Level(1, kLast)}, AddFinish(), 0, 0);
    Step();
    run->PlayingGame();
    run->Revive();
    run->SetContinueGame();
    run->GameOver();
    EXPECT_EQ(run->IngameState(), IngameState::Ingame_Revive);
    StepFor(0.2f);
    EXPECT_EQ(run->IngameState(), IngameState::Ingame_Playing);
}

TEST_F(IngameManagerTest, ACrashAndAFinishInOneFrameEndInGameOver) {
    IngameManager* run = AddRun({Level(1, kLast)}, AddFinish(), 0, 0);
    Step();
    run->PlayingGame();
    run->HandlePlayerDied();
    run->CompletedLevel();
    EXPECT_EQ(run->IngameState(), IngameState::Ingame_GameOver);
    EXPECT_EQ(store_->GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 0), 0);
}

// Shares of a weighted draw over many draws, by the name of what was drawn.
template <class Draw>
std::map<std::string, double> Shares(int draws, Draw&& draw) {
    std::map<std::string, double> shares;
    for (int i = 0; i < draws; ++i) shares[draw()] += 1.0 / draws;
    return shares;
}

TEST_F(IngameManagerTest, WeightedDrawsFallBackAsTheLevelListsSay) {
    constexpr int kDraws = 4000;
    IngameManager* run = AddRun(
        {Level(
            1, kLast,
            {{"minPlatformAmount", "4000"},
             {"maxPlatformAmount", "4001"},
             // Towers and enemies draw up to at least 1: the share left over goes to the fallback.
             {"listTowerConfiguration", R"([{"towerLevel": "LEVEL_3", "frequency": 0.4}])"},
             {"listEnemyConfiguration",
              R"([{"enemyType": "Enemy_4", "enemyLevel": 1, "frequency": 0.2},
                     {"enemyType": "Enemy_2", "enemyLevel": 1, "frequency": 0.3}])"},
             // Boosters draw up to their sum: always in proportion.
             {"listBoosterConfiguration",
              R"([{"boosterType": "RANGE_BOOSTER", "frequency": 0.1, "minBoostUpAmount": 1, "maxBoostUpAmount": 2},
                     {"boosterType": "HEALTH_BOOSTER", "frequency": 0.3, "minBoostUpAmount": 1, "maxBoostUpAmount": 2}])"}})},
        nullptr, 0, 0);
    Step();

    size_t next = 0;
    auto towers =
        Shares(kDraws, [&] { return std::string(ToString(run->ListPlatformParams()[next++].TowerLevel())); });
    EXPECT_NEAR(towers["LEVEL_3"], 0.4, 0.03);
    EXPECT_NEAR(towers["LEVEL_1"], 0.6, 0.03);
    auto enemies =
        Shares(kDraws, [&] { return std::string(ToString(run->GetEnemyConfiguration()->EnemyType())); });
    EXPECT_NEAR(enemies["Enemy_4"], 0.7, 0.03);
    EXPECT_NEAR(enemies["Enemy_2"], 0.3, 0.03);
    auto boosters =
        Shares(kDraws, [&] { return std::string(ToString(run->GetBoosterConfiguration()->BoosterType())); });
    EXPECT_NEAR(boosters["RANGE_BOOSTER"], 0.25, 0.03);
    EXPECT_NEAR(boosters["HEALTH_BOOSTER"], 0.75, 0.03);
}

TEST_F(IngameManagerTest, EmptyListsGiveTowerLevelOneAndNoEnemyOrBooster) {
    IngameManager* run = AddRun({Level(1, kLast,
                                       {{"towerFrequency", "0"},
                                        {"listTowerConfiguration", "[]"},
                                        {"enemyFrequency", "0"},
                                        {"listEnemyConfiguration", "[]"},
                                        {"boosterFrequency", "0"},
                                        {"listBoosterConfiguration", "[]"}})},
                                nullptr, 0, 0);
    Step();
    for (const PlatformParams& p : run->ListPlatformParams()) EXPECT_EQ(p.TowerLevel(), TowerLevel::LEVEL_1);
    EXPECT_EQ(run->GetEnemyConfiguration(), nullptr);
    EXPECT_EQ(run->GetBoosterConfiguration(), nullptr);
}

}  // namespace
}  // namespace Tindrel
