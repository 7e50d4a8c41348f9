#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "src/combat/TankFixture.h"

namespace Tindrel {
namespace {

using engine::Vector3;

class ReviveAndCameraTest : public TankFixture {
protected:
    engine::Transform& Camera() const { return *rig_->transform().GetChild(0); }
    Vector3 RigFromTank() const { return rig_->transform().position() - tank_->transform().position(); }
    bool Shown() const {
        return tank_->sceneObject().FindInTree("Body")->GetComponent<engine::MeshRenderer>()->enabled() &&
               tank_->sceneObject().FindInTree("Head")->GetComponent<engine::MeshRenderer>()->enabled();
    }
};

TEST_F(ReviveAndCameraTest, CameraFollowsAtItsOffsetStopsOnDeathAndFollowsAgainAfterARevive) {
    BuildScene();
    // Off the centre line, so the revive's move back to it shows.
    tank_->transform().SetPosition(Vector3(3.f, 0.f, 0.f));
    rig_->transform().SetPosition(Vector3(3.f, 0.f, 0.f) + CameraRigTemplate::kOffsetFromTank);
    run_ = scene().CreateObject("IngameManager")->AddComponent<IngameManager>(IngameManager::Authored{});
    engine::SceneObject* first = Block("Rock", Layers::Obstacle, 3.f, 20.f);
    StepUntil([&] { return tank_->PlayerState() == PlayerState::Player_Living; });
    EXPECT_EQ(rig_->Offset(), CameraRigTemplate::kOffsetFromTank);

    // Cruising, the rig keeps its offset (the smoothing lags a little behind a moving tank).
    Step(3 * 60, kDt);
    EXPECT_NEAR(RigFromTank().x, 0.f, 1e-3f);
    EXPECT_NEAR(RigFromTank().z, CameraRigTemplate::kOffsetFromTank.z, 1.f);
    EXPECT_EQ(rig_->transform().position().y, CameraRigTemplate::kOffsetFromTank.y);

    StepUntil([&] { return tank_->PlayerState() == PlayerState::Player_Died; });
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(tank_->sceneObject().FindInTree("Wreck")->activeSelf());
    EXPECT_EQ(run_->IngameState(), IngameState::Ingame_GameOver);  // no advertisement to revive with
    const Vector3 rigAtDeath = rig_->transform().position();
    const Vector3 rest = Camera().localPosition();
    bool shook = false;
    for (int i = 0; i < 60; ++i) {
        Step(1, kDt);
        shook = shook || Camera().localPosition() != rest;
        EXPECT_EQ(Camera().localPosition().z, rest.z);
        EXPECT_EQ(rig_->transform().position(), rigAtDeath);
    }
    EXPECT_TRUE(shook);
    EXPECT_EQ(Camera().localPosition(), rest);

    // The revive: the tank comes back on the centre line facing ahead, shielded, and stands 0.5 s.
    first->SetActive(false);
    Block("Rock", Layers::Obstacle, 0.f, tank_->transform().position().z + 25.f);
    const float deathZ = tank_->transform().position().z;
    run_->SetContinueGame();
    StepUntil([&] { return tank_->PlayerState() == PlayerState::Player_Living; });
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(tank_->sceneObject().FindInTree("Wreck")->activeSelf());
    EXPECT_TRUE(tank_->IsActiveShieldMode());
    EXPECT_TRUE(tank_->sceneObject().FindInTree("Shield")->activeSelf());
    EXPECT_EQ(tank_->CurrentHealth(), tank_->CurrentCharParams().HealthAmount());
    EXPECT_EQ(tank_->transform().position(), Vector3(0.f, 0.f, deathZ));
    EXPECT_NEAR(HeadingDegrees(tank_->transform()), 0.f, 1e-4f);
    Step(28, kDt);
    EXPECT_EQ(tank_->transform().position(), Vector3(0.f, 0.f, deathZ));
    StepUntil([&] { return !tank_->IsStopControl(); }, 5);
    EXPECT_LT(tank_->MovementSpeed(), 0.1f);  // the ramp starts again from standstill
    Step(3 * 60, kDt);
    EXPECT_EQ(tank_->MovementSpeed(), kMoveSpeed);
    EXPECT_GT(tank_->transform().position().z, deathZ + 8.f);
    EXPECT_NEAR(RigFromTank().x, 0.f, 0.05f);
    EXPECT_NEAR(RigFromTank().z, CameraRigTemplate::kOffsetFromTank.z, 1.f);

    // A second destruction always ends the run, and the camera stops again.
    StepUntil([&] { return tank_->PlayerState() == PlayerState::Player_Died; });
    EXPECT_EQ(run_->IngameState(), IngameState::Ingame_GameOver);
    const Vector3 rigAtSecondDeath = rig_->transform().position();
    Step(60, kDt);
    EXPECT_EQ(rig_->transform().position(), rigAtSecondDeath);
    EXPECT_EQ(run_->IngameState(), IngameState::Ingame_GameOver);
}

// In a portrait window the run's camera keeps a square window's width of track in view instead of
// narrowing to the tank alone; landscape keeps the authored field of view.
TEST_F(ReviveAndCameraTest, ATallWindowKeepsTheTrackWideInView) {
    BuildScene();
    auto* camera = Camera().sceneObject().GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const auto halfWidth = [&](float aspect) {
        camera->SetAspect(aspect);
        return std::tan(camera->verticalFieldOfView() * 0.5f * engine::Mathf::Deg2Rad) * aspect;
    };
    const float square = std::tan(CameraRigTemplate::kFieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    for (const float aspect : {9.f / 16.f, 3.f / 4.f})
        EXPECT_NEAR(halfWidth(aspect), square, 1e-4f) << aspect;
    camera->SetAspect(16.f / 9.f);
    EXPECT_EQ(camera->verticalFieldOfView(), CameraRigTemplate::kFieldOfView);
}

TEST_F(ReviveAndCameraTest, ANewTankOrCameraReplacesTheOldOne) {
    BuildScene();
    Step();
    PlayerController* first = tank_;
    CameraController* firstRig = rig_;
    engine::Ref<PlayerController> firstRef(first);
    engine::Ref<CameraController> firstRigRef(firstRig);
    auto* second = engine::Instantiate(TankTemplate::Make());
    auto* secondRig = engine::Instantiate(CameraRigTemplate::Make());
    EXPECT_EQ(PlayerController::Instance(), second);
    EXPECT_EQ(CameraController::Instance(), secondRig);
    Step();
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(firstRigRef);
}

}  // namespace
}  // namespace Tindrel
