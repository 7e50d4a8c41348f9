#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "src/combat/CombatFixture.h"

namespace Tindrel {
namespace {

using engine::Vector2;
using engine::Vector3;

class PlayerCombatTest : public CombatFixture {
protected:
    // A target on the Enemy layer across the line of fire, `ahead` units in front of the tank.
    engine::SceneObject* TargetAhead(float ahead) {
        return Block("Target", Layers::Enemy, 0.f, tank_->transform().position().z + ahead,
                     Vector3(4.f, 4.f, 1.f));
    }
    float WidestSpread() const { return 3.f * tank_->CurrentCharParams().AccuracyAmount(); }
};

TEST_F(PlayerCombatTest, FiresOnceAnIntervalOfTargetTimeHasGatheredAndRecoilsForHalfOfIt) {
    StartCombatRun();
    SetBulletsPerMinute(30);  // one shot every 2 s
    ASSERT_EQ(tank_->CurrentBullet(), 30);
    // No target yet: the fire timer stands still.
    Step(90, kDt);
    EXPECT_EQ(tank_->ShotsFired(), 0);
    EXPECT_EQ(tank_->RateOfFire(), 0.f);

    // At the end of the range: the tank drives on and must keep it in reach for two shots.
    TargetAhead(tank_->CurrentRange() - 0.5f);
    engine::Transform* turret = tank_->TurretTrans();
    const Vector3 rest = turret->localPosition();
    int frames = 0;
    while (tank_->ShotsFired() == 0 && frames < 400) {
        Step(1, kDt);
        ++frames;
    }
    EXPECT_NEAR(frames * kDt, 2.f, 1.5f * kDt);
    EXPECT_NEAR(glm::distance(turret->localPosition(), rest), PlayerController::kRecoilDistance, 1e-4f);
    EXPECT_EQ(tank_->RateOfFire(), 0.f);
    // A bullet left the muzzle toward the target.
    EXPECT_EQ(pools_->PoolSizes().front().second, 1u);

    Step(58, kDt);  // still kicked back just before half the interval
    EXPECT_GT(glm::distance(turret->localPosition(), rest), 0.1f);
    Step(3, kDt);  // back after 1 s
    EXPECT_NEAR(glm::distance(turret->localPosition(), rest), 0.f, 1e-5f);

    frames = 0;
    while (tank_->ShotsFired() == 1 && frames < 400) {
        Step(1, kDt);
        ++frames;
    }
    EXPECT_NEAR((frames + 61) * kDt, 2.f, 1.5f * kDt);
}

TEST_F(PlayerCombatTest, SpreadWidensToItsBoundRecoversBetweenShotsAndSnapsBackWithoutATarget) {
    StartCombatRun();
    SetBulletsPerMinute(1800);  // a shot every other frame: faster than the spread recovers
    const float narrowest = tank_->MinAccuracy();
    const float widest = WidestSpread();
    ASSERT_GT(widest, narrowest) << "the roster's first character should aim better than 25";
    engine::SceneObject* target = TargetAhead(14.f);
    CrosshairController* crosshair = tank_->Crosshair();

    float highest = 0.f;
    for (int i = 0; i < 120; ++i) {
        const int shots = tank_->ShotsFired();
        const float before = tank_->AccuracyTemp();
        Step(1, kDt);
        const float now = tank_->AccuracyTemp();
        ASSERT_GE(now, narrowest);
        ASSERT_LE(now, widest);
        if (tank_->ShotsFired() == shots)  // no shot: recovery toward the narrowest
            EXPECT_FLOAT_EQ(now, engine::Mathf::Lerp(before, narrowest, 2.f * kDt));
        else
            EXPECT_FLOAT_EQ(now, std::min(before + 10.f, widest));
        highest = std::max(highest, now);
    }
    EXPECT_EQ(highest, widest);
    // The arrows show the spread against the narrowest one; the crosshair sits a unit before the target.
    EXPECT_FLOAT_EQ(crosshair->ArrowDistance(),
                    tank_->AccuracyTemp() / narrowest * crosshair->AnchorPosMin());
    EXPECT_LT(crosshair->CanvasZ(), 14.f);

    target->SetActive(false);
    Step(1, kDt);
    EXPECT_EQ(tank_->AccuracyTemp(), narrowest);
    EXPECT_EQ(crosshair->ArrowDistance(), crosshair->AnchorPosMin());
    EXPECT_EQ(crosshair->CanvasZ(), tank_->CurrentRange());
}

TEST_F(PlayerCombatTest, LocksOnlyWithTheTurretStickReleasedButFiresEitherWay) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "stick held forward" : "stick released");
        TearDown();
        SetUp();
        StartCombatRun();
        SetBulletsPerMinute(600);
        constexpr int kFinger = 5;
        const Vector2 forward(0.f, 0.8f);
        if (held) engine::Input::PointerDown(kFinger, StickPoint(TurretStick(), forward));
        // Off the centre line, but inside the targeting box's width.
        TowerController* tower = PlaceTower(1.2f, tank_->transform().position().z + 12.f);
        // Lock-on turns the turret within the frame; look before its bullets knock the tower out.
        Step(3, kDt);
        engine::Transform* turret = tank_->TurretTrans();
        const Vector3 toTower = glm::normalize(tower->CenterPosition() - turret->position());
        const float heading = std::atan2(turret->forward().x, turret->forward().z);
        if (held)
            EXPECT_NEAR(heading, 0.f, 0.01f);
        else
            EXPECT_NEAR(heading, std::atan2(toTower.x, toTower.z), 0.01f);
        Step(10, kDt);
        EXPECT_GT(tank_->ShotsFired(), 0);
        if (held) engine::Input::PointerUp(kFinger, StickPoint(TurretStick(), forward));
    }
}

// Damage against health: never below 0, exactly 0 destroys, and a destroyed tank takes no more.
TEST_F(PlayerCombatTest, DamageClampsAtZeroAndExactlyZeroDestroysTheTank) {
    struct Case {
        const char* name;
        float firstHitBelowFull;  // the first hit leaves this much health (negative: overkill)
        bool destroyed;
    };
    const Case cases[] = {
        {"a hit leaving 1", 1.f, false},
        {"a hit to exactly 0", 0.f, true},
        {"an overkill", -40.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StartCombatRun();
        const float full = tank_->CurrentHealth();
        engine::MeshRenderer* body =
            tank_->sceneObject().FindInTree("Body")->GetComponent<engine::MeshRenderer>();
        const engine::Color before = body->material().color();
        tank_->OnTakeDamage(full - c.firstHitBelowFull);
        EXPECT_EQ(tank_->CurrentHealth(), std::max(0.f, c.firstHitBelowFull));
        EXPECT_EQ(tank_->PlayerState(), c.destroyed ? PlayerState::Player_Died : PlayerState::Player_Living);
        EXPECT_EQ(tank_->DamageTaken(), full - std::max(0.f, c.firstHitBelowFull));
        // The hit shows as a red tint on the white-material tank, then the colour comes back; a
        // destroyed tank leaves its wreck in place of the switched-off hull.
        EXPECT_EQ(body->material().color(), PlayerController::kFlashColor);
        EXPECT_NE(PlayerController::kFlashColor, before);
        EXPECT_EQ(tank_->sceneObject().FindInTree("Wreck")->activeSelf(), c.destroyed);
        Step(1, kDt);
        Step(int(PlayerController::kFlashTime / kDt) + 1, kDt);
        EXPECT_EQ(body->material().color(), before);
        EXPECT_EQ(body->enabled(), !c.destroyed);
        if (!c.destroyed) continue;
        const IngameState after = run_->IngameState();
        tank_->OnTakeDamage(5.f);  // a late bullet
        EXPECT_EQ(tank_->CurrentHealth(), 0.f);
        EXPECT_EQ(run_->IngameState(), after);
        EXPECT_EQ(tank_->DamageTaken(), full);
    }
}

TEST_F(PlayerCombatTest, BoostersRaiseUpToTheBestNeverLowerAndTheFireRateRoundsToEven) {
    StartCombatRun();
    const CharacterParams& best = tank_->MaxCharParams();
    const CharacterParams& level = tank_->CurrentCharParams();
    struct Case {
        const char* name;
        BoosterType type;
        float amount;
        float (*read)(const PlayerController&);
        // The expectation from the value before and the bound.
        float (*expect)(float before, float bound, float amount);
        float bound;
    };
    const auto raiseTo = [](float before, float bound, float amount) {
        return std::clamp(before + amount, before, bound);
    };
    const auto same = [](float before, float, float) { return before; };
    const auto damage = [](const PlayerController& t) { return t.CurrentDamage(); };
    const auto health = [](const PlayerController& t) { return t.CurrentHealth(); };
    const auto range = [](const PlayerController& t) { return t.CurrentRange(); };
    const auto accuracy = [](const PlayerController& t) { return t.CurrentAccuracy(); };
    const Case cases[] = {
        {"damage by a little", BoosterType::DAMAGE_BOOSTER, 0.5f, damage, raiseTo, best.DamageAmount()},
        {"damage past the best", BoosterType::DAMAGE_BOOSTER, 1e6f, damage, raiseTo, best.DamageAmount()},
        {"damage negative", BoosterType::DAMAGE_BOOSTER, -3.f, damage, same, 0.f},
        {"range past the best", BoosterType::RANGE_BOOSTER, 1e6f, range, raiseTo, best.RangeAmount()},
        {"range negative", BoosterType::RANGE_BOOSTER, -3.f, range, same, 0.f},
        {"accuracy by a little", BoosterType::ACCURACY_BOOSTER, 1.f, accuracy, raiseTo,
         best.AccuracyAmount()},
        {"accuracy past the best", BoosterType::ACCURACY_BOOSTER, 1e6f, accuracy, raiseTo,
         best.AccuracyAmount()},
        {"accuracy negative", BoosterType::ACCURACY_BOOSTER, -3.f, accuracy, same, 0.f},
        {"health at full stays", BoosterType::HEALTH_BOOSTER, 30.f, health, raiseTo, level.HealthAmount()},
        {"health negative", BoosterType::HEALTH_BOOSTER, -3.f, health, same, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float before = c.read(*tank_);
        tank_->HandleCollectBooster(c.type, c.amount);
        EXPECT_FLOAT_EQ(c.read(*tank_), c.expect(before, c.bound, c.amount));
    }
    // The accuracy booster narrowed the spread at once.
    EXPECT_EQ(tank_->MinAccuracy(), std::max(0.f, 100.f - tank_->CurrentAccuracy()));
    EXPECT_EQ(tank_->AccuracyTemp(), tank_->MinAccuracy());
    EXPECT_EQ(tank_->Crosshair()->CanvasZ(), tank_->CurrentRange());

    // Health below full rises only back to the level's full health.
    tank_->OnTakeDamage(20.f);
    tank_->HandleCollectBooster(BoosterType::HEALTH_BOOSTER, 5.f);
    EXPECT_FLOAT_EQ(tank_->CurrentHealth(), level.HealthAmount() - 15.f);
    tank_->HandleCollectBooster(BoosterType::HEALTH_BOOSTER, 500.f);
    EXPECT_FLOAT_EQ(tank_->CurrentHealth(), level.HealthAmount());

    struct Rate {
        float amount;
        int added;
    };
    const Rate rates[] = {{2.5f, 2}, {3.5f, 4}, {0.5f, 0}, {1.4f, 1}, {-2.5f, -2}, {-1.5f, -2}};
    for (const Rate& r : rates) {
        SCOPED_TRACE(r.amount);
        const int before = tank_->CurrentBullet();
        tank_->HandleCollectBooster(BoosterType::FIRERATE_BOOSTER, r.amount);
        EXPECT_EQ(tank_->CurrentBullet(), before + r.added);
    }
    tank_->HandleCollectBooster(BoosterType::FIRERATE_BOOSTER, -1e9f);
    EXPECT_EQ(tank_->CurrentBullet(), 1);
    EXPECT_EQ(tank_->BoostersCollected(), 10 + 2 + 6 + 1);
}

// The magnet lasts the shield's authored time and the shield the magnet's; a second pick-up neither
// extends nor restarts a running one.
TEST_F(PlayerCombatTest, MagnetAndShieldRunTheirSwappedTimesOnce) {
    StartCombatRun();
    engine::SceneObject& bubble = *tank_->sceneObject().FindInTree("Shield");
    tank_->ActiveMagnetMode();
    tank_->ActiveShieldMode();
    EXPECT_TRUE(tank_->IsActiveMagnetMode());
    EXPECT_TRUE(bubble.activeSelf());
    Step(5 * 60, kDt);
    tank_->ActiveMagnetMode();
    tank_->ActiveShieldMode();
    Step(5 * 60 - 3, kDt);  // just short of 10 s
    EXPECT_TRUE(tank_->IsActiveMagnetMode());
    Step(4, kDt);
    EXPECT_FALSE(tank_->IsActiveMagnetMode());
    EXPECT_TRUE(tank_->IsActiveShieldMode());
    Step(5 * 60 - 4, kDt);  // just short of 15 s
    EXPECT_TRUE(tank_->IsActiveShieldMode());
    Step(4, kDt);
    EXPECT_FALSE(tank_->IsActiveShieldMode());
    EXPECT_FALSE(bubble.activeSelf());
}

TEST_F(PlayerCombatTest, DeathEndsMagnetAndShieldWithinAFrame) {
    StartCombatRun();
    tank_->ActiveMagnetMode();
    tank_->ActiveShieldMode();
    Step(30, kDt);
    tank_->OnTakeDamage(tank_->CurrentHealth());
    ASSERT_EQ(tank_->PlayerState(), PlayerState::Player_Died);
    Step(1, kDt);
    EXPECT_FALSE(tank_->IsActiveMagnetMode());
    EXPECT_FALSE(tank_->IsActiveShieldMode());
    EXPECT_FALSE(tank_->sceneObject().FindInTree("Shield")->activeSelf());
}

}  // namespace
}  // namespace Tindrel
