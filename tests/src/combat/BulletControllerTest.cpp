#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "src/combat/CombatFixture.h"

namespace Tindrel {
namespace {

using engine::Vector3;

class BulletControllerTest : public CombatFixture {};

constexpr float kDamage = 7.f;
constexpr float kFlightHeight = 0.5f;

// What a bullet meets decides what it damages; whatever it meets, it explodes there and is done.
TEST_F(BulletControllerTest, ExplodesOnWhatItMeetsAndDamagesOnlyItsTargets) {
    enum class Meets { Hull, Shield, Wall, Obstacle, TowerBlock };
    struct Case {
        const char* name;
        BulletType type;
        Meets meets;
        bool tankHurt;
        bool towerHurt;
    };
    const Case cases[] = {
        {"enemy fire on the hull", BulletType::ENEMY_BULLET, Meets::Hull, true, false},
        {"enemy fire on the shield bubble", BulletType::ENEMY_BULLET, Meets::Shield, false, false},
        {"enemy fire on a wall", BulletType::ENEMY_BULLET, Meets::Wall, false, false},
        {"player fire on an obstacle", BulletType::PLAYER_BULLET, Meets::Obstacle, false, false},
        {"player fire on a wall", BulletType::PLAYER_BULLET, Meets::Wall, false, false},
        {"player fire on a tower block", BulletType::PLAYER_BULLET, Meets::TowerBlock, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StartCombatRun();
        SetBulletsPerMinute(1);  // the tank's own fire stays out of the way
        const float z = tank_->transform().position().z;
        const float health = tank_->CurrentHealth();
        // Everything stands 8 units to the side of the tank, except the tank itself; the tower
        // further ahead, out of its own reach of the tank.
        Vector3 from(8.f, kFlightHeight, z - 2.f), toward(0.f, 0.f, 1.f);
        TowerController* tower = PlaceTower(8.f, z + 24.f);
        const float towerHealth = tower->CurrentHealth();
        if (c.meets != Meets::TowerBlock) tower->sceneObject().SetActive(false);
        switch (c.meets) {
            case Meets::Shield:
                tank_->ActiveShieldMode();
                [[fallthrough]];
            case Meets::Hull:
                from = tank_->transform().position() + Vector3(0.f, kFlightHeight, 8.f);
                toward = Vector3(0.f, 0.f, -1.f);
                break;
            case Meets::Wall:
                Block("Wall", Layers::Wall, 8.f, z + 8.f);
                break;
            case Meets::Obstacle:
                Block("Obstacle", Layers::Obstacle, 8.f, z + 8.f);
                break;
            case Meets::TowerBlock:
                from.z = z + 14.f;
                break;
        }
        BulletController* bullet = Shoot(c.type, kDamage, from, toward);
        StepUntil([&] { return !bullet->sceneObject().activeSelf(); }, 30);
        EXPECT_EQ(ActiveExplosions(), 1u);
        EXPECT_EQ(tank_->CurrentHealth(), c.tankHurt ? health - kDamage : health);
        if (c.meets == Meets::TowerBlock) {
            EXPECT_FLOAT_EQ(tower->CurrentHealth(), towerHealth - kDamage);
        }
        EXPECT_EQ(tank_->PlayerState(), PlayerState::Player_Living);
    }
}

TEST_F(BulletControllerTest, EndsWithoutExplodingOnceOffTheScreen) {
    StartCombatRun();
    const Vector3 tank = tank_->transform().position();
    // Behind the camera: gone with its first move.
    BulletController* behind =
        Shoot(BulletType::PLAYER_BULLET, kDamage, tank + Vector3(0.f, 1.f, -40.f), Vector3(0.f, 0.f, -1.f));
    EXPECT_FALSE(behind->sceneObject().activeSelf());
    // Sideways across an empty screen (the same pooled bullet, free again): it flies a while, then
    // leaves through the edge.
    BulletController* across =
        Shoot(BulletType::PLAYER_BULLET, kDamage, tank + Vector3(0.f, 1.f, 4.f), Vector3(1.f, 0.f, 0.f));
    Step(2, kDt);
    EXPECT_TRUE(across->sceneObject().activeSelf());
    StepUntil([&] { return !across->sceneObject().activeSelf(); }, 60);
    EXPECT_GT(across->transform().position().x, 10.f);
    EXPECT_EQ(ActiveExplosions(), 0u);
}

// A miss that keeps in view, off the side of the track and flying along the camera's line of sight,
// meets nothing: it still ends once it has flown its longest, and is free for the next shot.
TEST_F(BulletControllerTest, AShotThatStaysInViewEndsAfterItsLongestFlight) {
    StartCombatRun();
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Transform& lens = camera->transform();
    BulletController* bullet =
        Shoot(BulletType::PLAYER_BULLET, kDamage,
              lens.position() + lens.right() * 60.f + lens.forward() * 120.f, lens.forward());
    const int frames = static_cast<int>(BulletController::kMaxFlightTime / kDt);
    Step(frames - 2, kDt);
    ASSERT_TRUE(bullet->sceneObject().activeSelf()) << "it should still be in view and flying";
    StepUntil([&] { return !bullet->sceneObject().activeSelf(); }, 4);
    EXPECT_EQ(ActiveExplosions(), 0u);
    EXPECT_EQ(pools_->GetBulletController(), bullet);
}

// Every shooter's shot: out of the muzzle along its facing, turned aside along world x by a draw of up
// to spread / 300, which lands the bullet half that angle off the facing; exactly one draw a shot, so a
// seed replays the same fight.
TEST_F(BulletControllerTest, AShotLeavesTheMuzzleWithinItsSpreadOnOneDraw) {
    struct Case {
        const char* name;
        Vector3 facing;
        float spread;
        float widest;  // the largest angle off the facing, radians
    };
    const Case cases[] = {
        {"no spread", Vector3(0.f, 0.f, 1.f), 0.f, 0.f},
        {"spread 30 along the track", Vector3(0.f, 0.f, 1.f), 30.f, 0.5f * std::atan(0.1f)},
        {"spread 150 back toward the tank", Vector3(0.f, 0.f, -1.f), 150.f, 0.5f * std::atan(0.5f)},
        {"facing across the track the offset runs along the line of fire", Vector3(1.f, 0.f, 0.f), 150.f,
         0.f},
    };
    StartCombatRun();
    SetBulletsPerMinute(1);  // the tank's own fire stays out of the way
    engine::Transform& muzzle = scene().CreateObject("Muzzle")->transform();
    muzzle.SetPosition(tank_->transform().position() + Vector3(3.f, 1.f, 6.f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        muzzle.SetForward(c.facing);
        float widest = 0.f;
        bool left = false, right = false;
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            engine::Random::InitState(seed);
            BulletController* bullet =
                BulletController::Fire(muzzle, c.spread, BulletType::ENEMY_BULLET, kDamage);
            const float next = engine::Random::value();
            engine::Random::InitState(seed);
            engine::Random::value();
            ASSERT_EQ(next, engine::Random::value()) << "one draw a shot";
            ASSERT_NE(bullet, nullptr);
            EXPECT_TRUE(bullet->sceneObject().activeSelf());
            EXPECT_EQ(bullet->BulletType(), BulletType::ENEMY_BULLET);
            EXPECT_EQ(bullet->DamageAmount(), kDamage);
            const Vector3 heading = bullet->transform().forward();
            // Setting it up starts the flight at once: it has already moved on from the muzzle.
            const Vector3 flown = bullet->transform().position() - muzzle.position();
            EXPECT_LT(glm::length(flown - heading * glm::dot(flown, heading)), 1e-4f);
            EXPECT_NEAR(heading.y, 0.f, 1e-5f);
            const float angle = std::acos(std::clamp(glm::dot(heading, c.facing), -1.f, 1.f));
            widest = std::max(widest, angle);
            const float side = glm::cross(c.facing, heading).y;
            left = left || side > 1e-4f;
            right = right || side < -1e-4f;
            bullet->sceneObject().SetActive(false);
        }
        EXPECT_LE(widest, c.widest + 1e-3f);
        EXPECT_GE(widest, 0.9f * c.widest);
        EXPECT_EQ(left, c.widest > 0.f);
        EXPECT_EQ(right, c.widest > 0.f);
    }
}

}  // namespace
}  // namespace Tindrel
