#include "src/app/MenuPilot.h"

#include <gtest/gtest.h>

#include "src/characters/CharacterContainer.h"
#include "src/run/PlayerPrefsKeys.h"
#include "src/views/GameScreenFixture.h"

namespace Tindrel {
namespace {

class MenuPilotTest : public GameScreenFixture {};

// On the character screen with 700 coins the pilot buys the cheapest tank it can pay for (the
// second, at 600), selects it and goes home, all by tapping the screen.
TEST_F(MenuPilotTest, OnTheCharacterScreenItUnlocksWhatItCanAffordAndSelectsIt) {
    store_->SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 1);
    store_->SetInt(PlayerPrefsKeys::PPK_TOTAL_COINS, 700);
    StartGame();
    engine_->LoadSceneImmediate("Character");
    MenuPilot pilot(*engine_, *driver_, 9);
    ASSERT_TRUE(StepUntil(
        [&] {
            pilot.Act();
            return engine_->activeScene().name() == "Home";
        },
        20.f));
    const CharacterContainer* roster = ServicesManager::Instance()->CharacterContainer();
    const CharacterInforController* second = roster->CharacterInforControllers().at(1).prototype();
    EXPECT_TRUE(second->IsUnlocked());
    EXPECT_EQ(roster->SelectedCharacterIndex(), 1);
    EXPECT_EQ(pilot.GetTally().unlocks, 1);
    EXPECT_EQ(pilot.GetTally().coinsSpent, second->UnlockPrice());
    EXPECT_EQ(Coins()->TotalCoins(), 700 - second->UnlockPrice());
}

}  // namespace
}  // namespace Tindrel
