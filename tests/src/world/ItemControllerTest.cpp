#include "src/world/ItemController.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "src/services/CoinManager.h"
#include "src/services/ServicesManager.h"
#include "src/world/ItemFixture.h"

namespace Tindrel {
namespace {

class ItemControllerTest : public ItemFixture {
protected:
    ItemController* PlaceItem(ItemType type, const engine::Vector3& at) {
        return Place(&PoolManager::GetItemController, type, at);
    }
    // A coin `ahead` units in front of the tank as this frame starts; the tank drives toward it by
    // less than 0.1 before the pull looks.
    ItemController* CoinAhead(float ahead) {
        ItemController* coin =
            PlaceItem(ItemType::COIN, tank_->transform().position() + engine::Vector3(0, 0, 500));
        Step(2, kDt);  // the pull waits its first frame out far away
        coin->transform().SetPosition(tank_->transform().position() + engine::Vector3(0, 0, ahead));
        return coin;
    }
};

TEST_F(ItemControllerTest, EveryKindIsPickedUpOnlyOnceItHasGrownAndGoesBackToThePool) {
    StartRun();
    struct Case {
        ItemType type;
        bool (*collected)(const ItemFixture&);
    };
    const Case cases[] = {
        {ItemType::COIN,
         [](const ItemFixture&) {
             return ServicesManager::Instance()->CoinManager()->CollectedCoins() == 1;
         }},
        {ItemType::MAGNET,
         [](const ItemFixture&) { return PlayerController::Instance()->IsActiveMagnetMode(); }},
        {ItemType::SHIELD,
         [](const ItemFixture&) { return PlayerController::Instance()->IsActiveShieldMode(); }},
    };
    ItemController::ResetCollectedCount();
    int picked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        ItemController* item = PlaceItem(c.type, tank_->transform().position());
        // Touching the tank from the start, yet still growing.
        StepFor(0.2f, kDt);
        EXPECT_TRUE(item->sceneObject().activeSelf());
        EXPECT_FALSE(c.collected(*this));
        EXPECT_EQ(ItemController::CollectedCount(), picked);
        // Kept under the tank as it drives: picked up once grown, and counted once.
        item->transform().SetPosition(tank_->transform().position());
        StepFor(0.1f, kDt);
        EXPECT_FALSE(item->sceneObject().activeSelf());
        EXPECT_TRUE(c.collected(*this));
        EXPECT_EQ(ItemController::CollectedCount(), ++picked);
        EXPECT_EQ(pools_->GetItemController(c.type), item);
    }
}

TEST_F(ItemControllerTest, AMagnetisedTankPullsCoinsFrom50UnitsButNotFrom50AndAHalf) {
    StartRun();
    tank_->ActiveMagnetMode();
    ASSERT_TRUE(tank_->IsActiveMagnetMode());
    for (const auto& [ahead, flies] : {std::pair{50.f, true}, std::pair{50.5f, false}}) {
        SCOPED_TRACE(ahead);
        ItemController* coin = CoinAhead(ahead);
        const engine::Vector3 before = coin->transform().position();
        Step(1, kDt);
        const float moved = glm::length(coin->transform().position() - before);
        if (flies) {
            EXPECT_NEAR(moved, ItemController::kFlySpeed * kDt, 1e-3f);
        } else {
            EXPECT_EQ(moved, 0.f);
        }
        coin->sceneObject().SetActive(false);
    }
}

TEST_F(ItemControllerTest, AFlyingCoinStopsWhereItIsWhenTheRunLeavesPlayingAndIsNotPulledAgain) {
    StartRun();
    tank_->ActiveMagnetMode();
    ItemController* coin = CoinAhead(30.f);
    StepFor(0.1f, kDt);
    ASSERT_LT(coin->transform().position().z - tank_->transform().position().z, 25.f);

    tank_->OnTakeDamage(1e6f);
    ASSERT_NE(run_->IngameState(), IngameState::Ingame_Playing);
    Step(1, kDt);
    const engine::Vector3 stopped = coin->transform().position();
    StepFor(0.5f, kDt);
    EXPECT_EQ(coin->transform().position(), stopped);
    EXPECT_TRUE(coin->sceneObject().activeSelf());

    // Revived and back in play with the magnet on again: this setup's pull has ended.
    run_->SetContinueGame();
    for (int i = 0; i < 300 && run_->IngameState() != IngameState::Ingame_Playing; ++i) Step(1, kDt);
    ASSERT_EQ(run_->IngameState(), IngameState::Ingame_Playing);
    tank_->ActiveMagnetMode();
    StepFor(0.2f, kDt);
    EXPECT_EQ(coin->transform().position(), stopped);
}

}  // namespace
}  // namespace Tindrel
