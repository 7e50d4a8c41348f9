#include "src/world/BoosterController.h"

#include <gtest/gtest.h>

#include <vector>

#include <string>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/effects/BoosterEffectController.h"
#include "src/model/LevelList.h"
#include "src/world/ItemFixture.h"

namespace Tindrel {
namespace {

class BoosterControllerTest : public ItemFixture {
protected:
    BoosterController* Drop(BoosterType type, const engine::Vector3& at, int amount) {
        return Place(&PoolManager::GetBoosterController, type, at, amount);
    }
    static const engine::Text* Label(const engine::Component& c) {
        return c.sceneObject().FindInTree("Amount")->GetComponent<engine::Text>();
    }
};

TEST_F(BoosterControllerTest, EveryKindIsCollectedOnceShowingItsAmountAndRaisesItsStatistic) {
    StartRun();
    tank_->OnTakeDamage(10.f);  // room for a health booster
    struct Case {
        BoosterType type;
        int amount;
        float (*value)(const PlayerController&);
    };
    const Case cases[] = {
        {BoosterType::DAMAGE_BOOSTER, 1, [](const PlayerController& p) { return p.CurrentDamage(); }},
        {BoosterType::HEALTH_BOOSTER, 4, [](const PlayerController& p) { return p.CurrentHealth(); }},
        {BoosterType::RANGE_BOOSTER, 2, [](const PlayerController& p) { return p.CurrentRange(); }},
        {BoosterType::ACCURACY_BOOSTER, 3, [](const PlayerController& p) { return p.CurrentAccuracy(); }},
        {BoosterType::FIRERATE_BOOSTER, 6,
         [](const PlayerController& p) { return static_cast<float>(p.CurrentBullet()); }},
    };
    const size_t poolAtStart = effects_->ListBoosterEffectController().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        const float before = c.value(*tank_);
        // Dropped on the tank's way, a little ahead, so it drives into the pick-up sphere.
        BoosterController* booster =
            Drop(c.type, tank_->transform().position() + engine::Vector3(0, 0, 1.f), c.amount);
        EXPECT_EQ(Label(*booster)->text(), "+" + std::to_string(c.amount));
        EXPECT_FLOAT_EQ(booster->transform().position().y, BoosterController::kRaise);
        StepFor(0.2f, kDt);
        EXPECT_FALSE(booster->sceneObject().activeSelf());
        EXPECT_FLOAT_EQ(c.value(*tank_), before + static_cast<float>(c.amount));
        EXPECT_EQ(pools_->GetBoosterController(c.type), booster);
    }
    // One floating amount per kind, from the clones the run grew at its start: nothing new was made.
    EXPECT_EQ(effects_->ListBoosterEffectController().size(), poolAtStart);
    size_t live = 0;
    for (const BoosterEffectController* e : effects_->ListBoosterEffectController())
        live += e->sceneObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(live, 5u);
}

TEST_F(BoosterControllerTest, LabelsShowThePlusOnlyForZeroAndUpWhileTheFloatingAmountAlwaysHasIt) {
    const struct {
        int amount;
        const char* booster;
        const char* floating;
    } cases[] = {{2, "+2", "+2"}, {0, "+0", "+0"}, {-1, "-1", "+-1"}};
    for (const auto& c : cases) {
        EXPECT_EQ(BoosterController::AmountLabel(c.amount), c.booster);
        EXPECT_EQ(BoosterEffectController::AmountLabel(static_cast<float>(c.amount)), c.floating);
    }
    EXPECT_EQ(BoosterEffectController::AmountLabel(2.5f), "+2.5");
}

TEST_F(BoosterControllerTest, ABoosterIsPickedUpAndRecycledEvenBehindADestroyedTank) {
    StartRun();
    tank_->OnTakeDamage(1e6f);
    ASSERT_NE(tank_->PlayerState(), PlayerState::Player_Living);
    const engine::Vector3 at = tank_->transform().position();
    BoosterController* behind = Drop(BoosterType::RANGE_BOOSTER, at - engine::Vector3(0, 0, 15.5f), 2);
    BoosterController* near = Drop(BoosterType::DAMAGE_BOOSTER, at - engine::Vector3(0, 0, 15.f), 2);
    Step(1, kDt);
    EXPECT_FALSE(behind->sceneObject().activeSelf());
    EXPECT_TRUE(near->sceneObject().activeSelf());
}

TEST_F(BoosterControllerTest, TheFloatingAmountComesFromItsTypesPoolRisesFadesAndReturns) {
    StartRun();
    effects_->CreateBoosterEffect(BoosterType::DAMAGE_BOOSTER, 2.f, &tank_->transform());
    StepFor(0.5f, kDt);
    // A second damage booster while the first still animates, and a health one: neither reuses it.
    effects_->CreateBoosterEffect(BoosterType::DAMAGE_BOOSTER, 3.f, &tank_->transform());
    effects_->CreateBoosterEffect(BoosterType::HEALTH_BOOSTER, 4.f, &tank_->transform());
    const size_t poolSize = effects_->ListBoosterEffectController().size();
    std::vector<BoosterEffectController*> pool;  // the live ones, in pool order
    for (BoosterEffectController* e : effects_->ListBoosterEffectController())
        if (e->sceneObject().activeSelf()) pool.push_back(e);
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(pool[2]->BoosterType(), BoosterType::HEALTH_BOOSTER);
    BoosterEffectController* first = pool[0];
    EXPECT_EQ(first->transform().parent(), &tank_->transform());
    EXPECT_EQ(Label(*first)->text(), "+2");
    EXPECT_EQ(Label(*pool[1])->text(), "+3");

    const float start = EffectTemplates::BoosterEffect(BoosterType::DAMAGE_BOOSTER)
                            .prototype()
                            ->sceneObject()
                            .FindInTree("Label")
                            ->transform()
                            .localPosition()
                            .y;
    engine::Transform& canvas = first->sceneObject().FindInTree("Label")->transform();
    StepFor(0.55f, kDt);
    EXPECT_NEAR(canvas.localPosition().y, start + BoosterEffectController::kRiseHeight, 1e-4f);
    StepFor(0.6f, kDt);
    const auto* group = canvas.sceneObject().GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);

    // 3.5 s after its setup it is free again, put back as it was.
    StepFor(2.f, kDt);
    EXPECT_FALSE(first->sceneObject().activeSelf());
    EXPECT_EQ(first->transform().parent(), nullptr);
    EXPECT_NEAR(canvas.localPosition().y, start, 1e-4f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    EXPECT_TRUE(pool[1]->sceneObject().activeSelf());

    effects_->CreateBoosterEffect(BoosterType::DAMAGE_BOOSTER, 5.f, &tank_->transform());
    EXPECT_EQ(effects_->ListBoosterEffectController().size(), poolSize);
    EXPECT_TRUE(first->sceneObject().activeSelf());
    EXPECT_EQ(Label(*first)->text(), "+5");
}

// Boosters come from destroyed foes: the authored levels bring more towers, enemies and boosters as
// they rise, and from level 12 on every level has both kinds of foe.
TEST(BoosterRatesTest, TheAuthoredLevelsDrawFoesAndBoostersAtRisingRates) {
    engine::Resources::SetAssetRoot(TINDREL_SOURCE_ASSETS);
    const auto list = LevelList::Load();
    engine::Resources::SetAssetRoot("");
    const LevelConfiguration* previous = nullptr;
    for (const LevelConfiguration& level : list->Levels()) {
        SCOPED_TRACE(level.MinLevel());
        EXPECT_GT(level.BoosterFrequency(), 0.f);
        if (level.MaxLevel() > 12) {
            EXPECT_GT(level.TowerFrequency(), 0.f);
            EXPECT_GT(level.EnemyFrequency(), 0.f);
        }
        if (previous) {
            EXPECT_GE(level.TowerFrequency(), previous->TowerFrequency());
            EXPECT_GE(level.EnemyFrequency(), previous->EnemyFrequency());
            EXPECT_GE(level.BoosterFrequency(), previous->BoosterFrequency());
        }
        previous = &level;
    }
    EXPECT_LT(list->Levels().front().TowerFrequency(), list->Levels().back().TowerFrequency());
    EXPECT_LT(list->Levels().front().EnemyFrequency(), list->Levels().back().EnemyFrequency());
    EXPECT_LT(list->Levels().front().BoosterFrequency(), list->Levels().back().BoosterFrequency());
}

}  // namespace
}  // namespace Tindrel
