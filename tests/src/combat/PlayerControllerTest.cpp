#include <glm/geometric.hpp>

#include "engine/render/MeshRenderer.h"
#include "src/combat/TankFixture.h"

namespace Tindrel {
namespace {

using engine::Vector2;
using engine::Vector3;

class PlayerControllerTest : public TankFixture {
protected:
    engine::MeshRenderer* BodyRenderer() const {
        return tank_->sceneObject().FindInTree("Body")->GetComponent<engine::MeshRenderer>();
    }
};

TEST_F(PlayerControllerTest, SetsItselfUpFromTheSelectedCharacter) {
    BuildScene();
    Step();
    const CharacterParams& stats = tank_->CurrentCharParams();
    EXPECT_GT(stats.HealthAmount(), 0.f);
    EXPECT_EQ(tank_->CurrentHealth(), stats.HealthAmount());
    EXPECT_EQ(tank_->CurrentBullet(), stats.BulletAmountPerMinute());
    EXPECT_GE(tank_->MaxCharParams().DamageAmount(), stats.DamageAmount());
    EXPECT_EQ(tank_->PlayerState(), PlayerState::Player_Prepare);
    EXPECT_TRUE(tank_->IsStopControl());
    EXPECT_FALSE(tank_->sceneObject().FindInTree("Shield")->activeSelf());
    // The first roster design's body replaced the template's plain one.
    EXPECT_GT(BodyRenderer()->bounds().size().x, 0.5f);
}

TEST_F(PlayerControllerTest, SpeedRampReachesCruisingSpeedAfterTwoSeconds) {
    StartRun();
    // The ramp's first step runs in the frame the run starts.
    EXPECT_FLOAT_EQ(tank_->MovementSpeed(), kMoveSpeed * kDt / 2.f);
    Step(59, kDt);
    EXPECT_NEAR(tank_->MovementSpeed(), kMoveSpeed / 2.f, 1e-4f);
    Step(59, kDt);
    EXPECT_LT(tank_->MovementSpeed(), kMoveSpeed);
    Step(2, kDt);
    EXPECT_EQ(tank_->MovementSpeed(), kMoveSpeed);
    Step(30, kDt);
    EXPECT_EQ(tank_->MovementSpeed(), kMoveSpeed);
}

// One frame of hull steering from a heading, with the left stick held toward a point of its base
// (none: released). The stick gives a direction only, so a slight push turns as fast as a full one.
struct SteeringCase {
    const char* name;
    float startHeading;
    bool held;
    Vector2 stick;  // in half base sizes from the pivot
    Vector3 target;
    float rateFactor;  // times the steering speed; 0 keeps the heading
};

TEST_F(PlayerControllerTest, SteersTowardThePushReturnsWhenReleasedAndHoldsWhenPulledBack) {
    const SteeringCase cases[] = {
        {"released swings back at twice the rate", 40.f, false, Vector2(0.f), Vector3(0, 0, 1), 2.f},
        {"full push forward-right", 0.f, true, Vector2(0.6f, 0.8f), Vector3(0.6f, 0, 0.8f), 1.f},
        {"slight push turns as fast", 0.f, true, Vector2(0.06f, 0.08f), Vector3(0.6f, 0, 0.8f), 1.f},
        {"push forward-left", 20.f, true, Vector2(-0.8f, 0.6f), Vector3(-0.8f, 0, 0.6f), 1.f},
        {"pulled back-left keeps heading", 25.f, true, Vector2(-0.6f, -0.8f), Vector3(0.f), 0.f},
        {"pulled straight back keeps heading", -30.f, true, Vector2(0.f, -0.9f), Vector3(0.f), 0.f},
        {"straight sideways keeps heading", 15.f, true, Vector2(0.9f, 0.f), Vector3(0.f), 0.f},
    };
    StartRun();
    constexpr int kFinger = 3;
    for (const SteeringCase& c : cases) {
        SCOPED_TRACE(c.name);
        const float r = c.startHeading * engine::Mathf::Deg2Rad;
        tank_->transform().SetForward(Vector3(std::sin(r), 0.f, std::cos(r)));
        const Vector3 before = tank_->transform().forward();
        if (c.held) engine::Input::PointerDown(kFinger, StickPoint(HullStick(), c.stick));
        Step(1, kDt);
        const Vector3 expected =
            c.rateFactor == 0.f
                ? before
                : glm::normalize(engine::Mathf::Lerp(before, c.target, c.rateFactor * kSteerSpeed * kDt));
        const Vector3 after = tank_->transform().forward();
        EXPECT_NEAR(after.x, expected.x, 1e-5f);
        EXPECT_NEAR(after.z, expected.z, 1e-5f);
        EXPECT_NEAR(after.y, 0.f, 1e-6f);
        if (c.held) engine::Input::PointerUp(kFinger, StickPoint(HullStick(), c.stick));
        Step(1, kDt);
    }
}

TEST_F(PlayerControllerTest, DrivesAlongItsFacingAtItsSpeed) {
    StartRun();
    Step(150, kDt);  // past the ramp
    const Vector3 from = tank_->transform().position();
    Step(60, kDt);
    EXPECT_NEAR(tank_->transform().position().z - from.z, kMoveSpeed, 1e-3f);
    EXPECT_NEAR(tank_->transform().position().x, 0.f, 1e-5f);
}

// What the crash box meets ahead of the tank decides the run: obstacles and walls destroy the tank,
// the finish line completes the level, a crash beats a finish in the same frame, and other layers
// (an item, the ground) are driven through.
struct ContactCase {
    const char* name;
    int layers[2];
    PlayerState tankState;
    IngameState runState;
};

TEST_F(PlayerControllerTest, ObstaclesAndWallsDestroyTheFinishCompletes) {
    const ContactCase cases[] = {
        {"obstacle", {Layers::Obstacle, -1}, PlayerState::Player_Died, IngameState::Ingame_GameOver},
        {"wall", {Layers::Wall, -1}, PlayerState::Player_Died, IngameState::Ingame_GameOver},
        {"finish",
         {Layers::Finish, -1},
         PlayerState::Player_CompletedLevel,
         IngameState::Ingame_CompleteLevel},
        {"crash and finish at once",
         {Layers::Obstacle, Layers::Finish},
         PlayerState::Player_Died,
         IngameState::Ingame_GameOver},
        {"item", {Layers::Item, -1}, PlayerState::Player_Living, IngameState::Ingame_Playing},
        {"ground", {Layers::Platform, -1}, PlayerState::Player_Living, IngameState::Ingame_Playing},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StartRun();
        for (int layer : c.layers)
            if (layer >= 0) Block("Thing", layer, 0.f, 6.f);
        Step(4 * 60, kDt);
        EXPECT_EQ(tank_->PlayerState(), c.tankState);
        EXPECT_EQ(run_->IngameState(), c.runState);
        const bool died = c.tankState == PlayerState::Player_Died;
        EXPECT_EQ(BodyRenderer()->enabled(), !died);
        EXPECT_EQ(tank_->IsStopControl(), c.tankState != PlayerState::Player_Living);
    }
}

TEST_F(PlayerControllerTest, RollsOnStraighteningForFiveSecondsAfterTheFinish) {
    StartRun();
    Block("FinishLine", Layers::Finish, 0.f, 14.f, Vector3(28.f, 2.f, 1.f));
    // Forward-right on the keys: the tank reaches the line on a slant.
    engine::Input::KeyEvent(engine::Key::D, true);
    engine::Input::KeyEvent(engine::Key::W, true);
    StepUntil([&] { return tank_->PlayerState() == PlayerState::Player_CompletedLevel; });
    engine::Input::KeyEvent(engine::Key::D, false);
    engine::Input::KeyEvent(engine::Key::W, false);
    const float slant = HeadingDegrees(tank_->transform());
    EXPECT_GT(slant, 5.f);
    const Vector3 at = tank_->transform().position();
    Step(60, kDt);
    EXPECT_GT(tank_->transform().position().z, at.z + 3.f);
    EXPECT_LT(HeadingDegrees(tank_->transform()), slant * 0.5f);
    Step(4 * 60 + 5, kDt);
    const Vector3 stopped = tank_->transform().position();
    Step(30, kDt);
    EXPECT_EQ(tank_->transform().position(), stopped);
    EXPECT_NEAR(HeadingDegrees(tank_->transform()), 0.f, 0.01f);
}

}  // namespace
}  // namespace Tindrel
