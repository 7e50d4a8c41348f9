#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "src/combat/PoolManager.h"
#include "src/content/EffectTemplates.h"
#include "src/effects/EffectManager.h"
#include "src/model/LevelList.h"
#include "src/run/IngameManager.h"
#include "src/world/ItemController.h"
#include "src/world/ObstacleController.h"
#include "src/world/PlatformController.h"
#include "src/world/TrackFixture.h"
#include "src/world/WallController.h"

namespace Tindrel {
namespace {

// Small templates whose clones tell by their object name which template made them.
engine::Template<PlatformController> PlatformOf(PlatformType type, const std::string& name) {
    return engine::Template<PlatformController>(name, [type](engine::SceneObject& root) {
        root.AddComponent<engine::MeshFilter>(engine::MeshBuilder::Box(engine::Vector3(20.f, 1.f, 8.f)));
        auto* renderer = root.AddComponent<engine::MeshRenderer>();
        return root.AddComponent<PlatformController>(PlatformController::Authored{type, renderer});
    });
}

engine::Template<WallController> WallOf(const std::string& wallName, const std::string& name) {
    return engine::Template<WallController>(name, [wallName](engine::SceneObject& root) {
        return root.AddComponent<WallController>(WallController::Authored{wallName});
    });
}

engine::Template<ObstacleController> ObstacleOf(const std::string& id, const std::string& name) {
    return engine::Template<ObstacleController>(name, [id](engine::SceneObject& root) {
        return root.AddComponent<ObstacleController>(ObstacleController::Authored{id, nullptr, nullptr, {}});
    });
}

class PoolManagerTest : public TrackFixture {
protected:
    PoolManager* AddSmallPools() {
        PoolManager::Authored a;
        a.platformTemplateConfigurations = {
            PlatformTemplateConfiguration(PlatformType::FOREST,
                                          PlatformOf(PlatformType::FOREST, "ForestPlatform"),
                                          {ObstacleOf("Rock", "ForestRock")}),
            PlatformTemplateConfiguration(PlatformType::DESERT,
                                          PlatformOf(PlatformType::DESERT, "DesertPlatform"),
                                          {ObstacleOf("Rock", "DesertRock")}),
        };
        // Two looks by one name: interchangeable, and a new clone always copies the first.
        a.leftWallControllerTemplates = {WallOf("Fence", "FirstFence"), WallOf("Fence", "SecondFence")};
        auto* pools = scene().CreateObject("PoolManager")->AddComponent<PoolManager>(std::move(a));
        Step();
        return pools;
    }
    static void Activate(engine::Component* c) { c->sceneObject().SetActive(true); }
};

TEST_F(PoolManagerTest, TheFirstRequestClonesAndAnUnactivatedObjectIsHandedOutAgain) {
    PoolManager* pools = AddSmallPools();
    PlatformController* first = pools->GetPlatformController(PlatformType::FOREST);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->sceneObject().activeSelf());
    EXPECT_EQ(pools->GetPlatformController(PlatformType::FOREST), first);
    EXPECT_EQ(pools->ListPlatformController().size(), 1u);

    Activate(first);
    PlatformController* second = pools->GetPlatformController(PlatformType::FOREST);
    EXPECT_NE(second, first);
    Activate(second);
    first->sceneObject().SetActive(false);
    EXPECT_EQ(pools->GetPlatformController(PlatformType::FOREST), first);
    EXPECT_EQ(pools->ListPlatformController().size(), 2u);
}

TEST_F(PoolManagerTest, AFreePlatformServesOnlyItsOwnTheme) {
    PoolManager* pools = AddSmallPools();
    PlatformController* forest = pools->GetPlatformController(PlatformType::FOREST);
    PlatformController* desert = pools->GetPlatformController(PlatformType::DESERT);
    EXPECT_NE(desert, forest);
    EXPECT_EQ(desert->PlatformType(), PlatformType::DESERT);
    EXPECT_EQ(desert->sceneObject().name(), "DesertPlatform");
    EXPECT_EQ(pools->ListPlatformController().size(), 2u);
}

// Asking a pool for a kind it has no template for is a wiring bug: a test run stops on it, naming the
// place; release play gets nothing to place and goes on.
using PoolManagerDeathTest = PoolManagerTest;

TEST_F(PoolManagerDeathTest, AKindWithoutATemplateStopsATestRunAndIsSkippedInPlay) {
    PoolManager* pools = AddSmallPools();
    EXPECT_DEATH(pools->GetPlatformController(PlatformType::SNOWY),
                 "PoolManager\\.cpp:[0-9]+: wiring bug: expected a template for every kind");
    EXPECT_DEATH(pools->GetItemController(ItemType::MAGNET),
                 "wiring bug: expected a template for every kind the pool is asked for");
    EXPECT_DEATH(pools->GetObstacleController(PlatformType::SNOWY),
                 "wiring bug: expected a platform template for every theme");

    const bool loud = engine::Assert::Loud();
    engine::Assert::SetLoud(false);
    EXPECT_EQ(pools->GetPlatformController(PlatformType::SNOWY), nullptr);
    EXPECT_EQ(pools->GetItemController(ItemType::MAGNET), nullptr);
    EXPECT_EQ(pools->GetObstacleController(PlatformType::SNOWY), nullptr);
    engine::Assert::SetLoud(loud);
    EXPECT_EQ(pools->ListPlatformController().size(), 0u);
    EXPECT_EQ(pools->ListItemController().size(), 0u);
}

TEST_F(PoolManagerTest, OnlyTheObjectsOwnFlagMakesItFree) {
    PoolManager* pools = AddSmallPools();
    WallController* wall = pools->GetLeftWallController();
    Activate(wall);
    engine::SceneObject* parent = scene().CreateObject("Off");
    parent->SetActive(false);
    wall->transform().SetParent(&parent->transform());
    ASSERT_FALSE(wall->sceneObject().activeInHierarchy());
    EXPECT_NE(pools->GetLeftWallController(), wall);
}

TEST_F(PoolManagerTest, WallsOfOneNameAreInterchangeableAndNewOnesCopyTheFirstLook) {
    PoolManager* pools = AddSmallPools();
    for (int i = 0; i < 6; ++i) Activate(pools->GetLeftWallController());
    ASSERT_EQ(pools->ListLeftWallController().size(), 6u);
    for (const auto& e : pools->ListLeftWallController().entries()) EXPECT_EQ(e.object->name(), "FirstFence");
    pools->ListLeftWallController().entries()[3].object->SetActive(false);
    EXPECT_EQ(pools->GetLeftWallController(), pools->ListLeftWallController().entries()[3].component);
    EXPECT_EQ(pools->GetRightWallController(), nullptr);
}

TEST_F(PoolManagerTest, AnObstacleClonedForOneThemeServesAnotherWithTheSameIdentifier) {
    PoolManager* pools = AddSmallPools();
    ObstacleController* rock = pools->GetObstacleController(PlatformType::FOREST);
    EXPECT_EQ(rock->sceneObject().name(), "ForestRock");
    EXPECT_EQ(pools->GetObstacleController(PlatformType::DESERT), rock);
    Activate(rock);
    EXPECT_EQ(pools->GetObstacleController(PlatformType::DESERT)->sceneObject().name(), "DesertRock");
    EXPECT_EQ(pools->ListObstacleController().size(), 2u);
}

TEST_F(PoolManagerTest, PlatformSizeIsTheFirstThemesSurface) {
    PoolManager* pools = AddSmallPools();
    const engine::Vector3 size = pools->PlatformSize();
    EXPECT_FLOAT_EQ(size.x, 20.f);
    EXPECT_FLOAT_EQ(size.z, 8.f);
}

TEST_F(PoolManagerTest, ALongRunStopsGrowingThePoolsAtTheirPeak) {
    AddPools();
    PlayerController* tank = AddTank(engine::Vector3(0.f));
    IngameManager* run = AddRun({Level(1, std::numeric_limits<int>::max(),
                                       {{"minPlatformAmount", "60"},
                                        {"maxPlatformAmount", "61"},
                                        {"obstacleFrequency", "0"},
                                        {"coinItemFrequency", "0"},
                                        // Teleporting through towers and enemy tanks would ram them.
                                        {"towerFrequency", "0"},
                                        {"enemyFrequency", "0"}})},
                                AddFinish());
    Step();
    run->PlayingGame();
    Step();
    // Drive the centre line by hand, a platform a frame.
    size_t platformsAtHalfway = 0;
    for (int i = 0; i < 40; ++i) {
        tank->transform().SetPosition(engine::Vector3(0.f, 0.f, 10.f * float(i)));
        Step();
        if (i == 20) platformsAtHalfway = PoolManager::Instance()->ListPlatformController().size();
    }
    ASSERT_EQ(tank->PlayerState(), PlayerState::Player_Living);
    // At z = 390 the platforms up to z = 370 have gone, each asking for one more.
    EXPECT_EQ(run->PlatformParamsIndex(), 15 + 38);
    // Grown at the start to the 15 laid ahead and two spare, and reused ever since: the one leaving
    // never needed a clone of its own.
    EXPECT_EQ(platformsAtHalfway, 17u);
    EXPECT_EQ(PoolManager::Instance()->ListPlatformController().size(), 17u);
    // Walls settle per look, at the most of that look alive at once: far below one per platform laid.
    EXPECT_LE(PoolManager::Instance()->ListLeftWallController().size(), 2 * 17u);
}

// The first run of a session grows every track pool to the ceiling of the busiest record at once;
// bullets and boosters, whose ceilings allow for bursts play never reaches, get their usual start.
TEST_F(PoolManagerTest, TheSessionsFirstRunGrowsTheTrackPoolsToTheBusiestRecordsCeiling) {
    const std::vector<LevelConfiguration>& levels = LevelList::Load()->Levels();
    PoolManager* pools = AddPools();
    Step();
    const RunBudget budget = IngameManager::Budget(15);
    std::map<std::string_view, size_t> ceiling;
    for (const LevelConfiguration& level : levels)
        for (const auto& [name, need] : budget.PoolCeilings(level, pools->Looks(level.PlatformType())))
            ceiling[name] = std::max(ceiling[name], need);
    pools->Grow(budget.ForSession(levels, PlatformType::FOREST));
    for (const auto& [name, size] : pools->PoolSizes()) {
        ASSERT_TRUE(ceiling.contains(name)) << name;
        EXPECT_LE(size, ceiling[name]) << name;
        if (name != "listBulletController" && name != "listBoosterController") {
            EXPECT_EQ(size, ceiling[name]) << name;
        }
    }
}

// What a run of the busiest record grows to at its start stays within the record's ceiling.
TEST_F(PoolManagerTest, ARunsPrewarmStaysWithinItsRecordsCeiling) {
    const LevelConfiguration busiest = LevelList::Load()->Levels().back();
    PoolManager* pools = AddPools(busiest.PlatformType());
    AddTank(engine::Vector3(0.f));
    AddRun({busiest}, AddFinish());
    Step();
    const auto ceiling =
        IngameManager::Budget(15).PoolCeilings(busiest, pools->Looks(busiest.PlatformType()));
    const auto sizes = pools->PoolSizes();
    ASSERT_EQ(sizes.size(), ceiling.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        ASSERT_EQ(sizes[i].first, ceiling[i].first);
        EXPECT_LE(sizes[i].second, ceiling[i].second) << sizes[i].first;
        EXPECT_GT(sizes[i].second, 0u) << sizes[i].first;
    }
}

// The effects a run's start makes come from its budget, and match what the pools hold: a coin
// pick-up for every coin item and a blast for every bullet; every booster kind gets its floating
// amounts.
TEST_F(PoolManagerTest, TheEffectsOfARunsStartMatchTheCoinsAndBulletsThePoolsHold) {
    const LevelConfiguration busiest = LevelList::Load()->Levels().back();
    PoolManager* pools = AddPools(busiest.PlatformType());
    EffectManager* effects = EffectTemplates::AddEffectManager(scene());
    AddTank(engine::Vector3(0.f));
    AddRun({busiest}, AddFinish());
    Step();
    size_t coins = 0;
    for (const auto& e : pools->ListItemController().entries())
        coins += e.component->ItemType() == ItemType::COIN ? 1 : 0;
    ASSERT_GT(coins, 6u);
    EXPECT_EQ(effects->ListCollectCoinItemEffect().size(), coins);
    EXPECT_EQ(effects->ListBulletExplodeEffect().size(),
              std::max<size_t>(12, pools->ListBulletController().size()));
    EXPECT_EQ(effects->ListBoosterEffectController().size(), 2 * EffectTemplates::BoosterEffects().size());
}

}  // namespace
}  // namespace Tindrel
