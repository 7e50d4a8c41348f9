#include "src/combat/AutoPilot.h"

#include "src/combat/TankFixture.h"

namespace Tindrel {
namespace {

class AutoPilotTest : public TankFixture {
protected:
    void AddPilot() { scene().CreateObject("AutoPilot")->AddComponent<AutoPilot>(); }
    // Side walls along the track, as the platforms put them.
    void AddWalls(float length) {
        for (float side : {-1.f, 1.f}) {
            engine::SceneObject* wall =
                Block("Wall", Layers::Wall, side * 14.5f, length * 0.5f, engine::Vector3(1.f, 2.f, length));
            wall->transform().SetPosition(engine::Vector3(side * 14.5f, 0.f, length * 0.5f));
        }
    }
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

}  // namespace
}  // namespace Tindrel
