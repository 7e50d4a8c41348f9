#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "src/combat/EnemyController.h"
#include "src/combat/PoolManager.h"
#include "src/combat/TankFixture.h"
#include "src/content/TrackTemplates.h"
#include "src/model/EnemyConfigurationObject.h"
#include "src/model/LevelConfiguration.h"
#include "src/model/Utilities.h"
#include "src/run/LevelRecordJson.h"
#include "src/world/BoosterController.h"

namespace {

using engine::Vector3;
using Tindrel::EnemyController;
using Tindrel::EnemyType;

// The real tank, hub and HUD, the real pools (enemy, bullet and booster templates) and a run of one
// level record with no platforms, whose booster list holds only range boosters.
class EnemyControllerTest : public TankFixture {
protected:
    void SetUp() override {
        TankFixture::SetUp();
        engine::Random::InitState(7);
    }

    void StartEnemyRun() {
        BuildScene();
        pools_ = scene()
                     .CreateObject("PoolManager")
                     ->AddComponent<Tindrel::PoolManager>(
                         Tindrel::TrackTemplates::Pools(Tindrel::PlatformType::FOREST));
        Tindrel::IngameManager::Authored run;
        run.listLevelConfiguration = {engine::RecordReader::Parse<Tindrel::LevelConfiguration>(
            Tindrel::fixtures::LevelRecordJson(1, 100,
                                               {{"minPlatformAmount", "0"}, {"maxPlatformAmount", "1"}}),
            "enemy test level")};
        run_ = scene().CreateObject("IngameManager")->AddComponent<Tindrel::IngameManager>(std::move(run));
        StepUntil([&] { return tank_->PlayerState() == Tindrel::PlayerState::Player_Living; });
    }

    // An enemy facing the tank, `ahead` units in front of it along z, at world x.
    EnemyController* Spawn(float ahead, float x = 0.f, float speed = 0.f, float boosterFreq = 0.f,
                           EnemyType type = EnemyType::Enemy_9, int level = 1) {
        EnemyController* enemy = pools_->GetEnemyController(type);
        enemy->transform().SetPosition(Vector3(x, 0.f, tank_->transform().position().z + ahead));
        enemy->transform().SetForward(Vector3(0.f, 0.f, -1.f));
        enemy->sceneObject().SetActive(true);
        enemy->OnSetup(level, speed, boosterFreq);
        return enemy;
    }

    int ActiveBoosters() {
        int count = 0;
        for (size_t i = 0; i < scene().rootCount(); ++i)
            if (auto* b = scene().GetRoot(i)->GetComponent<Tindrel::BoosterController>();
                b && b->sceneObject().activeSelf())
                ++count;
        return count;
    }

    static bool Active(const EnemyController* enemy) { return enemy->sceneObject().activeSelf(); }

    Tindrel::PoolManager* pools_ = nullptr;
};

TEST(EnemyConfigurationObject, LevelsGrowFromTheRecordAndStopAtItsMaximum) {
    const auto record = engine::RecordReader::Parse<Tindrel::EnemyConfigurationObject>("{}", "defaults");
    struct Case {
        int level;
        float damage, health, range, accuracy;
        int bullets;
    };
    for (const Case& c : {Case{1, 3, 15, 20, 50, 30}, Case{0, 3, 15, 20, 50, 30},
                          Case{10, 21, 60, 65, 68, 165}, Case{11, 21, 60, 65, 68, 165}}) {
        const Tindrel::EnemyParams p = record.ParamsAtLevel(c.level);
        EXPECT_FLOAT_EQ(p.DamageAmount(), c.damage) << c.level;
        EXPECT_FLOAT_EQ(p.HealthAmount(), c.health) << c.level;
        EXPECT_FLOAT_EQ(p.RangeAmount(), c.range) << c.level;
        EXPECT_FLOAT_EQ(p.AccuracyAmount(), c.accuracy) << c.level;
        EXPECT_EQ(p.BulletAmountPerMinute(), c.bullets) << c.level;
    }
}

TEST(EnemyConfigurationObject, EveryTypeHasItsRecordAndEachIsStrongerThanTheOneBefore) {
    engine::Resources::SetAssetRoot(TINDREL_SOURCE_ASSETS);
    float lastHealth = 0.f, lastDamage = 0.f;
    for (std::string_view name : Tindrel::kEnemyTypeNames) {
        const std::string path = "EnemyConfigs/" + std::string(name);
        ASSERT_NE(engine::Resources::Load<Tindrel::EnemyConfigurationObject>(path), nullptr) << path;
        const Tindrel::EnemyParams p =
            Tindrel::Utilities::GetEnemyParams(*Tindrel::FromString<EnemyType>(name), 1);
        EXPECT_GT(p.HealthAmount(), lastHealth) << name;
        EXPECT_GT(p.DamageAmount(), lastDamage) << name;
        lastHealth = p.HealthAmount();
        lastDamage = p.DamageAmount();
    }
    engine::Resources::SetAssetRoot("");
}

TEST(EnemyLanes, StraightBackThenSixToTheLeftThenSixToTheRight) {
    EXPECT_EQ(EnemyController::LaneDirection(0), Vector3(0, 0, -1));
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(EnemyController::LaneDirection(k), Vector3(-0.1f * float(k), 0, -1)) << k;
        EXPECT_EQ(EnemyController::LaneDirection(k + 6), Vector3(0.1f * float(k), 0, -1)) << k;
    }
}

TEST_F(EnemyControllerTest, EveryFreeLaneStepsTheEnemyInTheSameFrame) {
    StartEnemyRun();
    struct Case {
        const char* name;
        float blockX, blockWidth;  // an obstacle 6 to 18 units ahead of the enemy's nose; width 0: none
        float lanes;               // free lanes, each one step of speed x dt
        float headingSign;         // which side the last free lane pulls the heading to
    };
    constexpr float kSpeed = 1.f;
    constexpr float kAhead = 150.f;
    int row = 0;
    for (const Case& c : {Case{"open", 0, 0, 13, 1}, Case{"right side blocked", 6.f, 9.f, 7, -1},
                          Case{"all blocked", 0.f, 30.f, 0, 0}}) {
        const float x = 60.f * float(row++);
        EnemyController* enemy = Spawn(kAhead, x, kSpeed);
        engine::SceneObject* block = nullptr;
        if (c.blockWidth > 0)
            block = Block("Block", Tindrel::Layers::Obstacle, x + c.blockX,
                          enemy->transform().position().z - 13.f, Vector3(c.blockWidth, 2.f, 12.f));
        // The set-up already drove one frame: the next one is measured.
        const Vector3 before = enemy->transform().position();
        Step(1, kDt);
        const Vector3 moved = enemy->transform().position() - before;
        EXPECT_NEAR(glm::length(moved) / (kSpeed * kDt), c.lanes, 0.05f) << c.name;
        if (c.headingSign != 0) {
            EXPECT_GT(enemy->transform().forward().x * c.headingSign, 0.f) << c.name;
        }
        enemy->sceneObject().SetActive(false);
        if (block) engine::SceneObject::Destroy(block);
    }
}

TEST_F(EnemyControllerTest, StopsForGoodOnceTheTankIsInRange) {
    StartEnemyRun();
    // At its highest level, so the tank's own fire cannot finish it before it stops.
    EnemyController* enemy = Spawn(70.f, 0.f, 2.f, 0.f, EnemyType::Enemy_9, 10);
    const float range = enemy->GetEnemyParams().RangeAmount();
    StepUntil([&] { return enemy->IsStopped(); });
    ASSERT_TRUE(Active(enemy));
    const Vector3 stoppedAt = enemy->transform().position();
    EXPECT_LE(glm::distance(stoppedAt, tank_->transform().position()), range);
    EXPECT_LT(stoppedAt.z, tank_->transform().position().z + 70.f);
    Step(10, kDt);
    EXPECT_EQ(enemy->transform().position(), stoppedAt);
}

TEST_F(EnemyControllerTest, HitsWithinTheFlashAreIgnoredAndZeroHealthExplodes) {
    StartEnemyRun();
    EnemyController* enemy = Spawn(200.f);
    const float total = enemy->TotalHealth();
    enemy->OnTakeDamage(3.f);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), total - 3.f);
    EXPECT_FLOAT_EQ(enemy->HealthSlider()->fillAmount(), (total - 3.f) / total);
    Step(3, kDt);  // 0.05 s: still flashing
    enemy->OnTakeDamage(3.f);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), total - 3.f);
    Step(3, kDt);  // 0.1 s: the flash is over
    EXPECT_FALSE(enemy->IsTakingDamage());
    enemy->OnTakeDamage(total - 3.f);  // exactly what is left
    EXPECT_FALSE(Active(enemy));
    EXPECT_FLOAT_EQ(enemy->HealthSlider()->fillAmount(), 0.f);
}

TEST_F(EnemyControllerTest, RammingHurtsTheTankByTheRemainingHealthOnlyThroughItsHull) {
    StartEnemyRun();
    struct Case {
        const char* name;
        bool shield;
        float ahead;  // enemy origin ahead of the tank's
        bool hurts;
    };
    for (const Case& c : {Case{"hull", false, 2.f, true}, Case{"shield bubble", true, 2.6f, false}}) {
        if (c.shield) tank_->ActiveShieldMode();
        EnemyController* enemy = Spawn(c.ahead + 0.1f);
        enemy->OnTakeDamage(3.f);
        const float remaining = enemy->CurrentHealth();
        ASSERT_GT(remaining, 0.f);
        const float before = tank_->CurrentHealth();
        Step(1, kDt);
        EXPECT_FALSE(Active(enemy)) << c.name;
        EXPECT_FLOAT_EQ(tank_->CurrentHealth(), c.hurts ? before - remaining : before) << c.name;
    }
}

TEST_F(EnemyControllerTest, TheTanksShotsAtTurretHeightLandOnTheHull) {
    StartEnemyRun();
    EnemyController* enemy = Spawn(25.f, 0.f, 0.f, 0.f, EnemyType::Enemy_9, 10);
    // The first shot leaves once a whole firing interval has passed.
    const int frames = int(Tindrel::Utilities::CalculateRateOfFire(tank_->CurrentBullet()) / kDt) + 20;
    Step(frames, kDt);
    ASSERT_GT(tank_->ShotsFired(), 0);
    EXPECT_LT(enemy->CurrentHealth(), enemy->TotalHealth());
}

TEST_F(EnemyControllerTest, OnlyDestructionByFireDropsABooster) {
    StartEnemyRun();
    struct Case {
        const char* name;
        float ahead;
        bool byFire;
        int boosters;
    };
    for (const Case& c :
         {Case{"fire", 200.f, true, 1}, Case{"ram", 2.1f, false, 0}, Case{"passed", -16.f, false, 0}}) {
        const int before = ActiveBoosters();
        EnemyController* enemy = Spawn(c.ahead, 0.f, 0.f, 1.f);
        ASSERT_TRUE(enemy->IsCreateBooster());
        if (c.byFire) enemy->OnTakeDamage(enemy->TotalHealth());
        Step(1, kDt);
        EXPECT_FALSE(Active(enemy)) << c.name;
        EXPECT_EQ(ActiveBoosters() - before, c.boosters) << c.name;
    }
}

}  // namespace
