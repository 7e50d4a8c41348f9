#include <gtest/gtest.h>

#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "src/content/EffectTemplates.h"
#include "src/effects/EffectManager.h"
#include "src/world/ObstacleController.h"
#include "src/world/TrackFixture.h"

namespace Tindrel {
namespace {

class ObstacleControllerTest : public TrackFixture {};

TEST_F(ObstacleControllerTest, TheShieldKnocksAnObstacleAwayOnceAndItNoLongerCounts) {
    ServicesManager* hub = SpawnHub();
    EffectManager* effects = EffectTemplates::AddEffectManager(scene());
    PoolManager* pools = AddPools();
    PlayerController* tank = AddTank(engine::Vector3(0.f));
    IngameManager* run = AddRun(
        {Level(1, std::numeric_limits<int>::max(), {{"obstacleFrequency", "0"}, {"coinItemFrequency", "0"}})},
        AddFinish());
    Step();
    run->PlayingGame();
    Step();
    tank->ActiveShieldMode();

    // Just inside the bubble's reach, clear of the hull.
    ObstacleController* obstacle = pools->GetObstacleController(PlatformType::FOREST);
    obstacle->transform().SetPosition(tank->transform().position() + engine::Vector3(0.f, 0.f, 2.4f));
    obstacle->sceneObject().SetActive(true);
    obstacle->OnSetup();
    ASSERT_TRUE(obstacle->Rigidbody3D()->isKinematic());
    const int soundsBefore = SoundSource(hub)->oneShotCount();
    Step(3);

    EXPECT_FALSE(obstacle->Rigidbody3D()->isKinematic());
    EXPECT_FALSE(obstacle->MeshCollider()->enabled());
    EXPECT_EQ(SoundSource(hub)->oneShotCount(), soundsBefore + 1);
    const auto playing = [effects] {
        size_t n = 0;
        for (const engine::ParticleSystem* e : effects->ListObstacleForceEffect())
            n += e->sceneObject().activeSelf();
        return n;
    };
    ASSERT_EQ(playing(), 1u);
    Step(30);
    EXPECT_EQ(SoundSource(hub)->oneShotCount(), soundsBefore + 1);
    EXPECT_EQ(playing(), 1u);
    EXPECT_EQ(tank->PlayerState(), PlayerState::Player_Living);
}

}  // namespace
}  // namespace Tindrel
