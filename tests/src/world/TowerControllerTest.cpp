#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/TempFolder.h"
#include "engine/ui/Image.h"
#include "src/model/Layers.h"
#include "src/world/BoosterController.h"
#include "src/world/TowerBodyController.h"
#include "src/world/TowerController.h"
#include "src/world/TrackFixture.h"

namespace {

using engine::Vector3;
using Tindrel::TowerBodyController;
using Tindrel::TowerController;
using Tindrel::TowerLevel;

constexpr float kDt = 1.f / 60.f;

// The real pools and tank with tower records of fixed numbers: LEVEL_1 is the tower of 12 health and
// 3 blocks (share 3) that never misses; every other asset is the game's own.
class TowerControllerTest : public TrackFixture {
protected:
    void SetUp() override {
        TrackFixture::SetUp();
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator(TINDREL_SOURCE_ASSETS))
            if (entry.path().filename() != "TowerConfigs")
                fs::create_directory_symlink(fs::absolute(entry.path()),
                                             fs::path(assets_.path()) / entry.path().filename());
        fs::create_directory(assets_.File("TowerConfigs"));
        std::ofstream(assets_.File("TowerConfigs/LEVEL_1.json"))
            << R"({"damageAmount": 4, "rangeAmount": 20, "accuracyAmount": 100, "minHealthAmount": 12,
                   "maxHealthAmount": 12, "minHeightAmount": 3, "maxHeightAmount": 4, "bulletAmountPerMinute": 60})";
        engine::Resources::SetAssetRoot(assets_.path());
        SpawnHub();
        pools_ = AddPools();
    }
    void TearDown() override {
        TrackFixture::TearDown();
        engine::Resources::SetAssetRoot("");
    }

    TowerController* PlaceTower(const Vector3& at, float boosterFreq = 0.f) {
        TowerController* tower = pools_->GetTowerController();
        tower->transform().SetPosition(at);
        tower->sceneObject().SetActive(true);
        tower->OnSetup(TowerLevel::LEVEL_1, boosterFreq);
        return tower;
    }
    // Steps until the tower takes hits again (or is gone).
    void FinishHit(TowerController* tower) {
        for (int i = 0; i < 60 && tower->IsTakingDamage() && tower->sceneObject().activeSelf(); ++i)
            Step(1, kDt);
    }
    // A driving tank at a position, with the run whose level drops a RANGE_BOOSTER.
    Tindrel::PlayerController* LivingTank(const Vector3& at) {
        AddRun({Level(1, 100)}, AddFinish(), 1, 0);
        Tindrel::PlayerController* tank = AddTank(at);
        Step(1, kDt);
        tank->PlayerLiving();
        return tank;
    }
    std::vector<Tindrel::BoosterController*> Boosters() const { return Active<Tindrel::BoosterController>(); }

    TempFolder assets_;
    Tindrel::PoolManager* pools_ = nullptr;
};

TEST_F(TowerControllerTest, AHitOfSevenKnocksOutTwoBlocksOnePerFrameAndLowersTheRestByOne) {
    TowerController* tower = PlaceTower(Vector3(0.f, 0.f, 30.f));
    ASSERT_FLOAT_EQ(tower->TotalHealth(), 12.f);
    ASSERT_EQ(tower->HeightAmount(), 3);
    const std::vector<TowerBodyController*> stack = tower->ListTowerBodyController();
    ASSERT_EQ(stack.size(), 3u);
    EXPECT_FLOAT_EQ(stack[2]->transform().localPosition().y, 2.f);  // base 1 high, blocks 0.5 apart
    EXPECT_FLOAT_EQ(tower->TowerTopTrans()->localPosition().y, 3.5f);

    tower->OnTakeDamage(7.f);
    EXPECT_EQ(tower->ListTowerBodyController().size(), 2u) << "the first block goes at once";
    Step(1, kDt);
    EXPECT_EQ(tower->ListTowerBodyController().size(), 1u) << "the second one a frame later";
    FinishHit(tower);

    EXPECT_FALSE(tower->IsTakingDamage());
    EXPECT_FLOAT_EQ(tower->CurrentHealth(), 5.f);
    EXPECT_FLOAT_EQ(tower->RecievedDamage(), 1.f);
    EXPECT_FLOAT_EQ(tower->HealthSlider()->fillAmount(), 5.f / 12.f);
    ASSERT_EQ(tower->ListTowerBodyController().front(), stack[2]);
    EXPECT_FLOAT_EQ(stack[2]->transform().localPosition().y, 1.f);
    EXPECT_FLOAT_EQ(tower->TowerTopTrans()->localPosition().y, 2.5f);
    // The knocked-out blocks left the tower and tumble as loose debris nothing hits.
    for (TowerBodyController* out : {stack[0], stack[1]}) {
        EXPECT_EQ(out->sceneObject().parent(), nullptr);
        EXPECT_FALSE(out->Rigidbody3D()->isKinematic());
        EXPECT_EQ(out->sceneObject().layer(), Tindrel::Layers::IgnoreRaycast);
        EXPECT_NE(pools_->FindTowerController(&out->transform().root()->sceneObject().transform()), tower);
    }
    StepFor(TowerBodyController::kDebrisTime + 0.1f);
    EXPECT_FALSE(stack[0]->sceneObject().activeSelf());
    EXPECT_FALSE(stack[1]->sceneObject().activeSelf());
    EXPECT_TRUE(tower->sceneObject().activeSelf());
}

TEST_F(TowerControllerTest, AHitThatTakesTheLastHealthExplodesEveryBlockAndTheTowerAtOnce) {
    struct Case {
        const char* name;
        std::vector<float> hits;  // dealt one after another, each once the one before is done
    };
    const Case cases[] = {
        {"exactly the health", {12.f}},
        {"more than the health", {40.f}},
        {"with damage held toward the next block", {2.f, 10.f}},
        {"after the blocks are gone", {7.f, 3.5f, 1.4f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TowerController* tower = PlaceTower(Vector3(0.f, 0.f, 30.f));
        const std::vector<TowerBodyController*> stack = tower->ListTowerBodyController();
        const int before = TowerController::DestroyedByFireCount();
        for (size_t i = 0; i + 1 < c.hits.size(); ++i) {
            tower->OnTakeDamage(c.hits[i]);
            FinishHit(tower);
            ASSERT_TRUE(tower->sceneObject().activeSelf());
        }
        tower->OnTakeDamage(c.hits.back());
        EXPECT_FALSE(tower->sceneObject().activeSelf());
        EXPECT_TRUE(tower->ListTowerBodyController().empty());
        for (TowerBodyController* block : stack) EXPECT_EQ(block->sceneObject().parent(), nullptr);
        EXPECT_EQ(TowerController::DestroyedByFireCount(), before + 1);
        StepFor(TowerBodyController::kDebrisTime + 0.1f);
    }
}

TEST_F(TowerControllerTest, HitsWhileAHitIsBeingDealtWithDoNothing) {
    TowerController* tower = PlaceTower(Vector3(0.f, 0.f, 30.f));
    tower->OnTakeDamage(7.f);
    tower->OnTakeDamage(7.f);  // while the blocks go, one a frame
    Step(1, kDt);
    tower->OnTakeDamage(7.f);  // within the cool-down after them
    StepFor(TowerController::kTakeDamageCooldown - 2 * kDt);
    tower->OnTakeDamage(7.f);
    EXPECT_FLOAT_EQ(tower->CurrentHealth(), 5.f);
    FinishHit(tower);
    tower->OnTakeDamage(1.f);
    EXPECT_FLOAT_EQ(tower->CurrentHealth(), 4.f) << "taken again once the cool-down is over";
}

TEST_F(TowerControllerTest, APooledTowerStartsEachLifeWithNoLeftoverDamage) {
    TowerController* first = PlaceTower(Vector3(0.f, 0.f, 30.f));
    first->OnTakeDamage(2.f);
    FinishHit(first);
    ASSERT_FLOAT_EQ(first->RecievedDamage(), 2.f);
    first->sceneObject().SetActive(false);

    TowerController* again = PlaceTower(Vector3(0.f, 0.f, 60.f));
    ASSERT_EQ(again, first);
    EXPECT_FLOAT_EQ(again->RecievedDamage(), 0.f);
    EXPECT_FLOAT_EQ(again->CurrentHealth(), 12.f);
    again->OnTakeDamage(2.f);  // 2 + 2 would pass the share of 3
    FinishHit(again);
    EXPECT_EQ(again->ListTowerBodyController().size(), 3u);
}

TEST_F(TowerControllerTest, ARammedTowerCostsTheTankItsRemainingHealthOnlyThroughItsOwnCollider) {
    struct Case {
        const char* name;
        bool bubble;  // a collider of the shield's layer and tag meets the tower, the hull stays clear
        float expectedLoss;
    };
    const Case cases[] = {{"the hull", false, 5.f}, {"the shield bubble", true, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TowerController* tower = PlaceTower(Vector3(0.f, 0.f, 200.f), 1.f);
        tower->OnTakeDamage(7.f);
        FinishHit(tower);
        ASSERT_FLOAT_EQ(tower->CurrentHealth(), 5.f);
        Tindrel::PlayerController* tank = LivingTank(Vector3(0.f, 0.f, 0.f));
        const float health = tank->CurrentHealth();
        ASSERT_GT(health, 5.f);
        Step(1, kDt);
        ASSERT_TRUE(tower->sceneObject().activeSelf()) << "out of reach, nothing happens";

        engine::SceneObject* bubble = nullptr;
        if (c.bubble) {
            bubble = scene().CreateObject("Bubble");
            bubble->SetLayer(Tindrel::Layers::Shield);
            bubble->SetTag("Shield");
            bubble->AddComponent<engine::SphereCollider>(1.8f);
            bubble->transform().SetPosition(Vector3(5.f, 1.f, 30.f));
            tower->transform().SetPosition(Vector3(5.f, 0.f, 31.f));
        } else {
            tower->transform().SetPosition(tank->transform().position() + Vector3(0.f, 0.f, 1.5f));
        }
        Step(1, kDt);
        EXPECT_FALSE(tower->sceneObject().activeSelf());
        EXPECT_FLOAT_EQ(health - tank->CurrentHealth(), c.expectedLoss);
        EXPECT_TRUE(Boosters().empty()) << "a ram drops nothing";
        if (bubble) engine::SceneObject::Destroy(bubble);
        engine::SceneObject::Destroy(&tank->sceneObject());
        engine::SceneObject::Destroy(&Tindrel::IngameManager::Instance()->sceneObject());
        Step(1, kDt);
    }
}

TEST_F(TowerControllerTest, OnlyATowerDestroyedByFireDropsABooster) {
    Tindrel::PlayerController* tank = LivingTank(Vector3(0.f, 0.f, 0.f));
    TowerController* passed = PlaceTower(Vector3(6.f, 0.f, -16.f), 1.f);
    Step(1, kDt);
    EXPECT_FALSE(passed->sceneObject().activeSelf()) << "a passed tower vanishes";
    EXPECT_TRUE(Boosters().empty());

    TowerController* shot = PlaceTower(Vector3(0.f, 0.f, 300.f), 1.f);
    ASSERT_TRUE(shot->IsCreateBooster());
    shot->OnTakeDamage(20.f);
    const std::vector<Tindrel::BoosterController*> dropped = Boosters();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0]->BoosterType(), Tindrel::BoosterType::RANGE_BOOSTER);
    EXPECT_FLOAT_EQ(dropped[0]->transform().position().z, 300.f);
    EXPECT_TRUE(tank->sceneObject().activeSelf());

    TowerController* unlucky = PlaceTower(Vector3(0.f, 0.f, 300.f), -1.f);
    ASSERT_FALSE(unlucky->IsCreateBooster());
    unlucky->OnTakeDamage(20.f);
    EXPECT_EQ(Boosters().size(), 1u);
}

TEST_F(TowerControllerTest, ATowerAimsAndFiresAtATankInReachAndAheadOfIt) {
    Tindrel::PlayerController* tank = LivingTank(Vector3(0.f, 0.f, 0.f));
    TowerController* tower = PlaceTower(Vector3(0.f, 0.f, 15.f));
    Step(1, kDt);
    EXPECT_FLOAT_EQ(tower->FireRateCount(), 0.f) << "ready at once: it fired on the first frame";
    const Vector3 aim = tower->TowerTurretTrans()->forward();
    const Vector3 toTank = glm::normalize(tank->CenterPosition() - tower->TowerTurretTrans()->position());
    EXPECT_GT(glm::dot(aim, toTank), 0.999f);
}

}  // namespace
