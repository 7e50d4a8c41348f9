#include "src/combat/AutoPilot.h"

#include <string>

#include "src/combat/PoolManager.h"
#include "src/combat/TankFixture.h"
#include "src/content/TrackTemplates.h"
#include "src/world/ItemController.h"

namespace Tindrel {
namespace {

class AutoPilotTest : public TankFixture {
protected:
    AutoPilot* AddPilot(const AutoPilot::Authored& authored = {}) {
        return scene().CreateObject("AutoPilot")->AddComponent<AutoPilot>(authored);
    }
    // The track's pools (the run manager takes the platform length from them), then the run.
    void StartRunWithPools() {
        BuildScene();
        pools_ = scene()
                     .CreateObject("PoolManager")
                     ->AddComponent<PoolManager>(TrackTemplates::Pools(PlatformType::FOREST));
        run_ = scene().CreateObject("IngameManager")->AddComponent<IngameManager>(IngameManager::Authored{});
    }
    // Side walls along the track, as the platforms put them.
    void AddWalls(float length) {
        for (float side : {-1.f, 1.f}) {
            engine::SceneObject* wall =
                Block("Wall", Layers::Wall, side * 14.5f, length * 0.5f, engine::Vector3(1.f, 2.f, length));
            wall->transform().SetPosition(engine::Vector3(side * 14.5f, 0.f, length * 0.5f));
        }
    }

    PoolManager* pools_ = nullptr;
};

TEST_F(AutoPilotTest, ClosesTheTutorialWithItsButtonToStartTheRun) {
    store_->SetInt(PlayerPrefsKeys::PPK_TUTORIAL, 0);
    BuildScene();
    run_ = scene().CreateObject("IngameManager")->AddComponent<IngameManager>(IngameManager::Authored{});
    AddPilot();
    Step(20, kDt);
    EXPECT_EQ(tank_->PlayerState(), PlayerState::Player_Prepare);  // the run waits for the tutorial
    StepUntil([&] { return tank_->PlayerState() == PlayerState::Player_Living; }, 120);
    EXPECT_EQ(store_->GetInt(PlayerPrefsKeys::PPK_TUTORIAL, 0), 1);
    EXPECT_FALSE(Hud()->sceneObject().FindInTree("TutorialPanel")->activeSelf());
}

TEST_F(AutoPilotTest, SteersAroundObstaclesAndStaysBetweenTheWalls) {
    BuildScene();
    AddWalls(260.f);
    // A slalom with a gate, a rock dead ahead and one the tank's start would graze.
    const float rocks[][2] = {{0.f, 20.f},    {-3.f, 34.f}, {4.f, 48.f},  {-1.f, 60.f},  {-7.f, 74.f},
                              {7.f, 74.f},    {0.f, 74.f},  {2.f, 90.f},  {-2.f, 92.f},  {10.f, 110.f},
                              {-10.f, 110.f}, {5.f, 125.f}, {0.f, 140.f}, {-4.f, 155.f}, {0.8f, 170.f}};
    for (const auto& r : rocks) Block("Rock", Layers::Obstacle, r[0], r[1]);
    run_ = scene().CreateObject("IngameManager")->AddComponent<IngameManager>(IngameManager::Authored{});
    AddPilot();
    StepUntil([&] { return tank_->PlayerState() == PlayerState::Player_Living; });
    StepUntil(
        [&] {
            return tank_->PlayerState() != PlayerState::Player_Living ||
                   tank_->transform().position().z > 200.f;
        },
        60 * 60);
    EXPECT_EQ(tank_->PlayerState(), PlayerState::Player_Living);
    EXPECT_LT(std::abs(tank_->transform().position().x), 12.f);
}

// Its slips come from its own dice only: without them it clears a rock dead ahead; slipping on
// every platform, it reacts too late to the rock, or drifts off into the wall.
struct SlipCase {
    const char* what;
    bool dice;
    float driftShare;
    bool rock;
    bool survives;
};

class AutoPilotSlips : public AutoPilotTest, public testing::WithParamInterface<SlipCase> {};

TEST_P(AutoPilotSlips, SlipsOnlyWithItsDiceAndThenCrashes) {
    const SlipCase& c = GetParam();
    StartRunWithPools();
    AddWalls(200.f);
    if (c.rock) Block("Rock", Layers::Obstacle, 0.f, 20.f);
    AutoPilot::Authored authored;
    authored.slipChance = 1.f;
    authored.maxSlipChance = 1.f;
    authored.driftShare = c.driftShare;
    authored.minReactDistance = authored.maxReactDistance = 0.f;
    authored.maxLateDodgeTime = 10.f;
    authored.maxSlipDelay = 0.f;
    authored.minDriftTime = authored.maxDriftTime = 10.f;
    AutoPilot* pilot = AddPilot(authored);
    if (c.dice) pilot->SetSlipSeed(5);
    StepUntil([&] { return tank_->PlayerState() == PlayerState::Player_Living; });
    StepUntil(
        [&] {
            return tank_->PlayerState() != PlayerState::Player_Living ||
                   tank_->transform().position().z > 60.f;
        },
        60 * 30);
    EXPECT_EQ(tank_->PlayerState() == PlayerState::Player_Living, c.survives);
    EXPECT_EQ(pilot->SlipCount() > 0, c.dice);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoPilotSlips,
                         testing::Values(SlipCase{"NoDice", false, 0.f, true, true},
                                         SlipCase{"LateDodge", true, 0.f, true, false},
                                         SlipCase{"DriftIntoTheWall", true, 1.f, false, false}),
                         [](const testing::TestParamInfo<SlipCase>& info) {
                             return std::string(info.param.what);
                         });

// A coin off to the side of an open track draws the tank over it; straight on it would pass by.
TEST_F(AutoPilotTest, SteersOverACoinWhenTheWayIsOpen) {
    StartRunWithPools();
    AddWalls(200.f);
    AddPilot();
    StepUntil([&] { return tank_->PlayerState() == PlayerState::Player_Living; });
    ItemController* coin = pools_->GetItemController(ItemType::COIN);
    ASSERT_NE(coin, nullptr);
    coin->transform().SetPosition(engine::Vector3(5.f, 0.f, tank_->transform().position().z + 18.f));
    coin->sceneObject().SetActive(true);
    coin->OnSetup();
    ItemController::ResetCollectedCount();
    StepUntil([&] { return tank_->transform().position().z > coin->transform().position().z + 5.f; },
              60 * 10);
    EXPECT_EQ(ItemController::CollectedCount(), 1);
    EXPECT_EQ(tank_->PlayerState(), PlayerState::Player_Living);
}

}  // namespace
}  // namespace Tindrel
