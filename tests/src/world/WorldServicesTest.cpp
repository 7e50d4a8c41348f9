#include <gtest/gtest.h>

#include <limits>

#include "engine/core/SceneObject.h"
#include "src/content/EffectTemplates.h"
#include "src/effects/EffectManager.h"
#include "src/services/CoinManager.h"
#include "src/world/TrackFixture.h"
#include "src/world/TrackPools.h"
#include "src/world/TrackTank.h"
#include "src/world/WorldServices.h"

namespace Tindrel {
namespace {

class WorldServicesTest : public TrackFixture {
protected:
    static void ExpectEveryAnswerNo() {
        EXPECT_EQ(WorldServices::Tank(), nullptr);
        EXPECT_EQ(WorldServices::Pools(), nullptr);
        EXPECT_EQ(WorldServices::Effects(), nullptr);
        EXPECT_FALSE(WorldServices::IsRunPlaying());
        EXPECT_EQ(WorldServices::DrawEnemyConfiguration(), nullptr);
        EXPECT_EQ(WorldServices::DrawBoosterConfiguration(), nullptr);
        // Requests with nobody to take them do nothing.
        WorldServices::CreateNextPlatform();
        WorldServices::PlaySound(&SoundManager::CollectCoinItem);
        WorldServices::AddCollectedCoins(1);
    }
};

TEST_F(WorldServicesTest, WithNothingInstalledEveryAnswerIsNoAndEveryRequestDoesNothing) {
    WorldServices::InstallRun({});
    WorldServices::InstallTank(nullptr);
    WorldServices::InstallPools(nullptr);
    ExpectEveryAnswerNo();
}

TEST_F(WorldServicesTest, TheTankThePoolsAndTheRunAnswerWhileTheyLiveAndNoLonger) {
    ServicesManager* hub = SpawnHub();
    EffectManager* effects = EffectTemplates::AddEffectManager(scene());
    PoolManager* pools = AddPools();
    PlayerController* tank = AddTank(engine::Vector3(0.f));
    IngameManager* run = AddRun({Level(1, std::numeric_limits<int>::max())}, AddFinish());
    Step();
    EXPECT_EQ(WorldServices::Tank(), static_cast<TrackTank*>(tank));
    EXPECT_EQ(WorldServices::Pools(), static_cast<TrackPools*>(pools));
    EXPECT_EQ(WorldServices::Effects(), effects);
    EXPECT_FALSE(WorldServices::IsRunPlaying());
    run->PlayingGame();
    EXPECT_TRUE(WorldServices::IsRunPlaying());
    EXPECT_NE(WorldServices::DrawEnemyConfiguration(), nullptr);
    EXPECT_NE(WorldServices::DrawBoosterConfiguration(), nullptr);

    const int coins = hub->CoinManager()->CollectedCoins();
    WorldServices::AddCollectedCoins(2);
    EXPECT_EQ(hub->CoinManager()->CollectedCoins(), coins + 2);
    const int sounds = SoundSource(hub)->oneShotCount();
    WorldServices::PlaySound(&SoundManager::CollectCoinItem);
    EXPECT_EQ(SoundSource(hub)->oneShotCount(), sounds + 1);

    // Installed once, the answers follow what lives now: gone, each part answers no again.
    for (engine::Behaviour* part : std::initializer_list<engine::Behaviour*>{hub, effects, pools, tank, run})
        engine::SceneObject::Destroy(&part->sceneObject());
    Step();
    ExpectEveryAnswerNo();
}

}  // namespace
}  // namespace Tindrel
