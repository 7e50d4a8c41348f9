#include "src/services/ServicesManager.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "src/characters/CharacterContainer.h"
#include "src/services/CoinManager.h"
#include "src/services/HubFixture.h"
#include "src/services/SoundManager.h"

namespace Tindrel {
namespace {

class ServicesManagerTest : public HubFixture {};

TEST_F(ServicesManagerTest, TheFirstHubSurvivesEveryLoadAndALaterOneIsGoneAtOnce) {
    EXPECT_EQ(ServicesManager::Instance(), nullptr) << "a hub of an earlier engine still answers";
    ServicesManager* first = SpawnHub();
    ASSERT_EQ(ServicesManager::Instance(), first);
    EXPECT_EQ(first->sceneObject().scene(), &engine_->persistentScene());
    ASSERT_NE(first->SoundManager(), nullptr);
    ASSERT_NE(first->CoinManager(), nullptr);
    ASSERT_NE(first->CharacterContainer(), nullptr);
    ASSERT_NE(first->AdManager(), nullptr);

    // Created inside a running frame's scene: destroyed before the call returns, services unwoken.
    ServicesManager* second = SpawnHub();
    EXPECT_TRUE(second->sceneObject().IsDestroyed());
    EXPECT_TRUE(second->CoinManager()->sceneObject().IsDestroyed());
    EXPECT_EQ(ServicesManager::Instance(), first);

    // A scene that holds a hub, loaded with a count under way on the first hub.
    engine::SceneLoader::Register("WithHub",
                                  [](engine::Scene& scene) { scene.AddRoot(HubTemplate().Build()); });
    Step();
    first->CoinManager()->SetTotalCoins(1000);
    first->CoinManager()->SetCollectedCoins(42);
    first->CoinManager()->RemoveTotalCoins(300, 0.15f);
    for (int load = 0; load < 3; ++load) {
        ASSERT_TRUE(engine_->LoadScene("WithHub"));
        Step();
        EXPECT_EQ(ServicesManager::Instance(), first);
        EXPECT_EQ(engine_->activeScene().Find("ServicesManager"), nullptr) << "load " << load;
    }
    StepFor(0.5f);
    EXPECT_EQ(first->CoinManager()->TotalCoins(), 700);
    EXPECT_EQ(first->CoinManager()->CollectedCoins(), 42);
    EXPECT_EQ(engine_->persistentScene().rootCount(), 1u);
}

}  // namespace
}  // namespace Tindrel
