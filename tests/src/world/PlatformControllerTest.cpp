#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <tuple>
#include <vector>

#include "engine/core/SceneObject.h"
#include "src/model/PlatformParams.h"
#include "src/world/ItemController.h"
#include "src/world/ObstacleController.h"
#include "src/world/PlatformController.h"
#include "src/world/TrackFixture.h"
#include "src/world/WallController.h"

namespace Tindrel {
namespace {

using Slot = std::tuple<float, float>;

class PlatformControllerTest : public TrackFixture {};

Slot SlotOf(const engine::Vector3& p, const engine::Vector3& platform) {
    return {p.x - platform.x, p.z - platform.z};
}

TEST_F(PlatformControllerTest, AFullGridTakesAll21SlotsWithTowerEnemyAnd19Obstacles) {
    PoolManager* pools = AddPools();
    Step();
    PlatformController* platform = pools->GetPlatformController(PlatformType::FOREST);
    const engine::Vector3 at(2.f, 0.f, 50.f);
    platform->transform().SetPosition(at);
    platform->sceneObject().SetActive(true);

    PlatformParams params;
    params.SetPlatformType(PlatformType::FOREST);
    for (auto set : {&PlatformParams::SetTowerFrequency, &PlatformParams::SetEnemyFrequency,
                     &PlatformParams::SetObstacleFrequency, &PlatformParams::SetCoinItemFrequency,
                     &PlatformParams::SetMagnetItemFrequency, &PlatformParams::SetShieldItemFrequency})
        (params.*set)(1.f);
    params.SetObstacleAmountPerPlatform(30);
    params.SetCoinItemAmount(30);
    platform->OnSetup(params);

    const std::vector<int>& used = platform->ListUsedIndex();
    ASSERT_EQ(used.size(), 21u);
    EXPECT_EQ(std::set<int>(used.begin(), used.end()).size(), 21u);
    const std::vector<ObstacleController*> obstacles = Active<ObstacleController>();
    ASSERT_EQ(obstacles.size(), 19u);
    EXPECT_TRUE(Active<ItemController>().empty());

    // The slots of the tower and the enemy (taken first) and of the obstacles make the whole grid.
    std::set<Slot> taken;
    for (int index : {used[0], used[1]}) taken.insert(SlotOf(platform->ListObjectPos()[size_t(index)], at));
    for (const ObstacleController* o : obstacles) taken.insert(SlotOf(o->transform().position(), at));
    const std::set<Slot> grid = {{0, 0},      {0, 3.5f},   {0, -3.5f},  {4, 0},  {-4, 0},  {4, 3.5f},
                                 {-4, 3.5f},  {4, -3.5f},  {-4, -3.5f}, {8, 0},  {-8, 0},  {8, 3.5f},
                                 {-8, 3.5f},  {8, -3.5f},  {-8, -3.5f}, {12, 0}, {-12, 0}, {12, 3.5f},
                                 {-12, 3.5f}, {12, -3.5f}, {-12, -3.5f}};
    EXPECT_EQ(taken, grid);
    // In the order the grid lists them.
    EXPECT_EQ(SlotOf(platform->ListObjectPos()[5], at), Slot(4.f, 3.5f));
    EXPECT_EQ(SlotOf(platform->ListObjectPos()[20], at), Slot(-12.f, -3.5f));
}

TEST_F(PlatformControllerTest, NothingRecyclesBehindADestroyedTankAndAllOfItDoesOnceItDrivesAgain) {
    AddPools();
    PlayerController* tank = AddTank(engine::Vector3(0.f));
    IngameManager* run = AddRun({Level(1, std::numeric_limits<int>::max(),
                                       {{"minPlatformAmount", "20"},
                                        {"maxPlatformAmount", "21"},
                                        {"obstacleFrequency", "0"},
                                        {"coinItemFrequency", "0"}})},
                                AddFinish());
    Step();
    // An obstacle beside the second platform.
    ObstacleController* obstacle = PoolManager::Instance()->GetObstacleController(PlatformType::FOREST);
    obstacle->transform().SetPosition(engine::Vector3(10.f, 0.f, 12.f));
    obstacle->sceneObject().SetActive(true);
    obstacle->OnSetup();
    run->PlayingGame();
    Step();

    tank->transform().SetPosition(engine::Vector3(-13.5f, 0.f, 0.f));  // into the wall
    Step();
    ASSERT_EQ(tank->PlayerState(), PlayerState::Player_Died);
    tank->transform().SetPosition(engine::Vector3(0.f, 0.f, 40.f));
    Step(5);
    EXPECT_EQ(Active<PlatformController>().size(), 15u);
    EXPECT_EQ(Active<WallController>().size(), 30u);
    EXPECT_TRUE(obstacle->sceneObject().activeSelf());

    run->Revive();
    run->SetContinueGame();
    StepFor(0.2f);
    ASSERT_EQ(tank->PlayerState(), PlayerState::Player_Living);
    // The platforms at z 0, 10 and 20 are more than 15 behind: each asks for one more as it goes.
    std::vector<float> zs;
    for (const PlatformController* p : Active<PlatformController>())
        zs.push_back(p->transform().position().z);
    EXPECT_EQ(zs.size(), 15u);
    EXPECT_GT(*std::min_element(zs.begin(), zs.end()), 20.f);
    EXPECT_EQ(run->PlatformParamsIndex(), 18);
    for (const WallController* w : Active<WallController>()) EXPECT_GT(w->transform().position().z, 20.f);
    EXPECT_FALSE(obstacle->sceneObject().activeSelf());
}

}  // namespace
}  // namespace Tindrel
