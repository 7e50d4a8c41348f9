#include <gtest/gtest.h>

#include <limits>

#include "engine/core/SceneObject.h"
#include "src/services/CoinManager.h"
#include "src/services/ServicesManager.h"
#include "src/world/ItemController.h"
#include "src/world/TrackFixture.h"

namespace Tindrel {
namespace {

class ItemControllerTest : public TrackFixture {};

TEST_F(ItemControllerTest, ACoinTheTankTouchesCountsOnceItHasGrownAndGoesBackToThePool) {
    ServicesManager* hub = SpawnHub();
    PoolManager* pools = AddPools();
    PlayerController* tank = AddTank(engine::Vector3(0.f));
    IngameManager* run = AddRun(
        {Level(1, std::numeric_limits<int>::max(), {{"obstacleFrequency", "0"}, {"coinItemFrequency", "0"}})},
        AddFinish());
    Step();
    run->PlayingGame();
    Step();

    ItemController* coin = pools->GetItemController(ItemType::COIN);
    coin->transform().SetPosition(tank->transform().position());
    coin->sceneObject().SetActive(true);
    coin->OnSetup();
    StepFor(0.2f);
    EXPECT_TRUE(coin->sceneObject().activeSelf());
    EXPECT_EQ(hub->CoinManager()->CollectedCoins(), 0);

    StepFor(0.15f);
    EXPECT_FALSE(coin->sceneObject().activeSelf());
    EXPECT_EQ(hub->CoinManager()->CollectedCoins(), 1);
    EXPECT_EQ(pools->GetItemController(ItemType::COIN), coin);
}

}  // namespace
}  // namespace Tindrel
