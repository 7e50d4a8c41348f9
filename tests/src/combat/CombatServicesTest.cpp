#include "engine/core/SceneObject.h"
#include "src/characters/CharacterContainer.h"
#include "src/combat/CombatHud.h"
#include "src/combat/CombatServices.h"
#include "src/combat/TankFixture.h"
#include "src/services/ServicesManager.h"

namespace Tindrel {
namespace {

class CombatServicesTest : public TankFixture {
protected:
    static void ExpectEveryAnswerNo() {
        EXPECT_EQ(CombatServices::Effects(), nullptr);
        EXPECT_EQ(CombatServices::Roster(), nullptr);
        EXPECT_EQ(CombatServices::Hud(), nullptr);
        EXPECT_FALSE(CombatServices::HasRun());
        EXPECT_EQ(CombatServices::BulletMovementSpeed(), 0);
        EXPECT_EQ(CombatServices::PlatformZSize(), 0.f);
        EXPECT_EQ(CombatServices::CurrentLevel(), 0);
        EXPECT_FALSE(CombatServices::IsRevived());
        // Requests with nobody to take them do nothing.
        CombatServices::CompletedLevel();
        CombatServices::HandlePlayerDied();
        CombatServices::CreateScreenshot();
        CombatServices::PlaySound(&SoundManager::ShootBullet);
    }
};

TEST_F(CombatServicesTest, WithNothingInstalledEveryAnswerIsNoAndEveryRequestDoesNothing) {
    CombatServices::InstallRun({});
    ExpectEveryAnswerNo();
}

TEST_F(CombatServicesTest, TheRunItsHudAndTheHubAnswerWhileTheyLiveAndNoLonger) {
    StartRun();
    const ServicesManager* hub = ServicesManager::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(CombatServices::Roster(), hub->CharacterContainer());
    EXPECT_TRUE(CombatServices::HasRun());
    EXPECT_EQ(CombatServices::BulletMovementSpeed(), IngameManager::Authored{}.bulletMovementSpeed);
    EXPECT_EQ(CombatServices::CurrentLevel(), run_->CurrentLevel());
    EXPECT_FALSE(CombatServices::IsRevived());
    // The HUD the fight sees is the screen's, joysticks and all.
    CombatHud* hud = CombatServices::Hud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->TankJoystick(), HullStick());
    EXPECT_EQ(hud->TurretJoystick(), TurretStick());
    EXPECT_EQ(&hud->HudObject(), &Hud()->sceneObject());

    // The tank's death reaches the run through the door.
    CombatServices::HandlePlayerDied();
    EXPECT_NE(run_->IngameState(), IngameState::Ingame_Playing);

    engine::SceneObject::Destroy(&run_->sceneObject());
    engine::SceneObject::Destroy(&ViewManager::Instance->sceneObject());
    engine::SceneObject::Destroy(&ServicesManager::Instance()->sceneObject());
    Step(1, kDt);
    ExpectEveryAnswerNo();
}

TEST_F(CombatServicesTest, TheTankAndTheCameraAnswerWhileTheyLiveAndNoLonger) {
    BuildScene();
    Step(1, kDt);
    EXPECT_EQ(CombatServices::Tank(), tank_);
    rig_->FollowPlayer(false);
    CombatServices::FollowTankWithCamera();
    EXPECT_TRUE(rig_->isFollowPlayer);

    engine::SceneObject::Destroy(&tank_->sceneObject());
    engine::SceneObject::Destroy(&rig_->sceneObject());
    Step(1, kDt);
    EXPECT_EQ(CombatServices::Tank(), nullptr);
    EXPECT_EQ(CombatServices::Pools(), nullptr);
    // Without a camera there is nothing to shake or to follow with.
    CombatServices::ShakeCamera();
    CombatServices::FollowTankWithCamera();
}

}  // namespace
}  // namespace Tindrel
