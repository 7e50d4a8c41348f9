#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "src/content/EffectTemplates.h"
#include "src/effects/EffectManager.h"

namespace Tindrel {
namespace {

constexpr float kDt = 1.f / 60.f;

using Request = void (*)(EffectManager&, const engine::Vector3&);
using Pool = const std::vector<engine::ParticleSystem*>& (*)(const EffectManager&);

struct Kind {
    const char* name;
    Request request;
    Pool pool;
};

// Plain functions rather than member pointers: GCC's sanitizer flags calls through member function
// pointers as misaligned.
#define TINDREL_EFFECT_KIND(label, create, list)                                                           \
    Kind {                                                                                                 \
        label, [](EffectManager& m, const engine::Vector3& at) { m.create(at); },                          \
            [](const EffectManager& m) -> const std::vector<engine::ParticleSystem*>& { return m.list(); } \
    }

const Kind kKinds[] = {
    TINDREL_EFFECT_KIND("coin", CreateCollectCoinItemEffect, ListCollectCoinItemEffect),
    TINDREL_EFFECT_KIND("magnet", CreateCollectMagnetItemEffect, ListCollectMagnetItemEffect),
    TINDREL_EFFECT_KIND("shield", CreateCollectShieldItemEffect, ListCollectShieldItemEffect),
    TINDREL_EFFECT_KIND("bullet", CreateBulletExplodeEffect, ListBulletExplodeEffect),
    TINDREL_EFFECT_KIND("enemy", CreateEnemyExplodeEffect, ListEnemyExplodeEffect),
    TINDREL_EFFECT_KIND("tower block", CreateTowerBodyExplodeEffect, ListTowerBodyExplodeEffect),
    TINDREL_EFFECT_KIND("player", CreatePlayerExplodeEffect, ListPlayerExplodeEffect),
    TINDREL_EFFECT_KIND("obstacle", CreateObstacleForceEffect, ListObstacleForceEffect),
};
#undef TINDREL_EFFECT_KIND

// Particles alive in an effect, its own system and every one below it.
int ParticleCount(const engine::SceneObject& effect) {
    std::vector<engine::ParticleSystem*> systems;
    effect.GetComponentsInChildren(systems, true);
    int n = 0;
    for (const engine::ParticleSystem* s : systems) n += s->particleCount();
    return n;
}

// A scene with the game's effect manager and its authored templates, on a fixed frame time.
class EffectManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneLoader::Clear();
        engine::Random::InitState(7);
        engine_ = std::make_unique<engine::Engine>();
        manager_ = EffectTemplates::AddEffectManager(engine_->activeScene());
    }
    void TearDown() override {
        engine_.reset();
        engine::SceneLoader::Clear();
    }
    void StepFor(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) engine_->Step(kDt);
    }
    static int Busy(const std::vector<engine::ParticleSystem*>& pool) {
        int n = 0;
        for (const engine::ParticleSystem* p : pool) n += p->sceneObject().activeSelf() ? 1 : 0;
        return n;
    }

    std::unique_ptr<engine::Engine> engine_;
    EffectManager* manager_ = nullptr;
};

TEST_F(EffectManagerTest, EveryKindPlaysWhereAskedThenReturnsToItsPoolAndIsReused) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const auto& pool = kind.pool(*manager_);
        ASSERT_TRUE(pool.empty());
        const engine::Vector3 at(3, 1, 40);
        kind.request(*manager_, at);
        ASSERT_EQ(pool.size(), 1u);
        engine::ParticleSystem* clone = pool[0];
        EXPECT_TRUE(clone->sceneObject().activeSelf());
        EXPECT_EQ(clone->transform().position(), at);

        engine_->Step(kDt);
        const int firstBurst = ParticleCount(clone->sceneObject());
        EXPECT_GT(firstBurst, 0);
        // Every particle is gone before the effect is cut off at 2 s.
        StepFor(EffectManager::kParticleLifetime - 0.1f);
        EXPECT_EQ(ParticleCount(clone->sceneObject()), 0);
        StepFor(0.15f);
        EXPECT_FALSE(clone->sceneObject().activeSelf());

        // The freed clone comes back, moved, and plays the same burst again from nothing.
        const engine::Vector3 next(-5, 1, 90);
        kind.request(*manager_, next);
        ASSERT_EQ(pool.size(), 1u);
        EXPECT_EQ(pool[0], clone);
        EXPECT_EQ(clone->transform().position(), next);
        engine_->Step(kDt);
        EXPECT_EQ(ParticleCount(clone->sceneObject()), firstBurst);
        StepFor(EffectManager::kParticleLifetime + 0.1f);
    }
}

TEST_F(EffectManagerTest, ABusyCloneIsNeverTakenAndAFreeOneIsReusedInListOrder) {
    const auto& coins = manager_->ListCollectCoinItemEffect();
    manager_->CreateCollectCoinItemEffect(engine::Vector3(0, 1, 10));
    StepFor(0.5f);
    manager_->CreateCollectCoinItemEffect(engine::Vector3(0, 1, 15));
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_NE(coins[0], coins[1]);
    StepFor(2.5f);  // 3 s after the first pick-up
    manager_->CreateCollectCoinItemEffect(engine::Vector3(0, 1, 20));
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_TRUE(coins[0]->sceneObject().activeSelf());
    EXPECT_EQ(coins[0]->transform().position(), engine::Vector3(0, 1, 20));
}

TEST_F(EffectManagerTest, ABurstGrowsThePoolOnceAndSteadyUseNeverGrowsItAgain) {
    const auto& impacts = manager_->ListBulletExplodeEffect();
    for (int i = 0; i < 5; ++i) manager_->CreateBulletExplodeEffect(engine::Vector3(float(i), 1, 30));
    EXPECT_EQ(impacts.size(), 5u);
    EXPECT_EQ(Busy(impacts), 5);
    StepFor(EffectManager::kParticleLifetime + kDt);
    EXPECT_EQ(Busy(impacts), 0);

    // Then five impacts every 0.6 s for a minute: four volleys at most are alive at once, so the
    // pool reaches 20 within the first volleys and makes nothing after that.
    const size_t rootsBefore = engine_->activeScene().rootCount();
    size_t sizeAfterWarmUp = 0;
    for (int volley = 0; volley < 100; ++volley) {
        for (int i = 0; i < 5; ++i) manager_->CreateBulletExplodeEffect(engine::Vector3(float(i), 1, 30));
        StepFor(0.6f);
        if (volley == 9) sizeAfterWarmUp = impacts.size();
    }
    EXPECT_EQ(sizeAfterWarmUp, 20u);
    EXPECT_EQ(impacts.size(), 20u);
    EXPECT_EQ(engine_->activeScene().rootCount(), rootsBefore + 15);
}

TEST_F(EffectManagerTest, TheNewestManagerTakesOverAndStartsWithEmptyPools) {
    manager_->CreateEnemyExplodeEffect(engine::Vector3(0, 1, 5));
    EXPECT_EQ(EffectManager::Instance(), manager_);
    EffectManager* newer = EffectTemplates::AddEffectManager(engine_->activeScene());
    EXPECT_EQ(EffectManager::Instance(), newer);
    EXPECT_TRUE(manager_->sceneObject().IsDestroyed());
    EXPECT_TRUE(newer->ListEnemyExplodeEffect().empty());
    engine_->Step(kDt);
    engine::SceneObject::Destroy(&newer->sceneObject());
    EXPECT_EQ(EffectManager::Instance(), nullptr);
}

}  // namespace
}  // namespace Tindrel
