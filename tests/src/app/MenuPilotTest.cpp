#include "src/app/MenuPilot.h"

#include <gtest/gtest.h>

#include <string>

#include "src/characters/CharacterContainer.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/views/GameScreenFixture.h"

namespace Tindrel {
namespace {

class MenuPilotTest : public GameScreenFixture {};

// What the pilot does on the character screen for a purse and an owned roster. Roster: Pip (free,
// upgrades at 100 a level), Brick (600, upgrades at 120 a level), Lance (1200).
struct PurchaseCase {
    const char* what;
    int purse;
    bool ownBrick;
    int selected;
    int unlocks;
    int upgrades;
    // Roster index of the character bought (-1: none), and the purse left.
    int bought;
    int left;
};

class MenuPilotPurchase : public MenuPilotTest, public testing::WithParamInterface<PurchaseCase> {};

TEST_P(MenuPilotPurchase, OnTheCharacterScreenItBuysWhatThePurseAffordsAndGoesHome) {
    const PurchaseCase& c = GetParam();
    store_->SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 1);
    store_->SetInt(PlayerPrefsKeys::PPK_TOTAL_COINS, c.purse);
    if (c.ownBrick) store_->SetInt("Brick", 1);
    store_->SetInt(PlayerPrefsKeys::PPK_SELECTED_CHARACTER, c.selected);
    StartGame();
    engine_->LoadSceneImmediate("Character");
    MenuPilot pilot(*engine_, *driver_, 9);
    ASSERT_TRUE(StepUntil(
        [&] {
            pilot.Act();
            return engine_->activeScene().name() == "Home";
        },
        20.f));
    // The purse has counted the price off by the time home shows.
    Step(30);
    const CharacterContainer* roster = ServicesManager::Instance()->CharacterContainer();
    const auto& characters = roster->CharacterInforControllers();
    EXPECT_EQ(pilot.GetTally().unlocks, c.unlocks);
    EXPECT_EQ(pilot.GetTally().upgrades, c.upgrades);
    EXPECT_EQ(pilot.GetTally().coinsSpent, c.purse - c.left);
    EXPECT_EQ(Coins()->TotalCoins(), c.left);
    if (c.bought >= 0) {
        const CharacterInforController* bought = characters.at(size_t(c.bought)).prototype();
        EXPECT_TRUE(bought->IsUnlocked());
        EXPECT_EQ(bought->CurrentLevel(), 1 + c.upgrades);
        // What it bought, it drives.
        EXPECT_EQ(roster->SelectedCharacterIndex(), c.bought);
    } else {
        EXPECT_EQ(roster->SelectedCharacterIndex(), c.selected);
    }
    for (size_t i = 0; i < characters.size(); ++i) {
        if (int(i) == c.bought) continue;
        EXPECT_EQ(characters[i].prototype()->CurrentLevel(), 1) << "character " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Purses, MenuPilotPurchase,
                         testing::Values(
                             // The cheapest locked tank it can pay for comes first, over any upgrade.
                             PurchaseCase{"UnlocksTheCheapestAffordable", 700, false, 0, 1, 0, 1, 100},
                             // Nothing to unlock: Pip's upgrade from level 1 costs 100 times the next level.
                             PurchaseCase{"UpgradesTheSelected", 250, false, 0, 0, 1, 0, 50},
                             // The selected tank before the others: Brick at 240 rather than Pip at 200.
                             PurchaseCase{"UpgradesTheSelectedBeforeTheCheaper", 250, true, 1, 0, 1, 1, 10},
                             // Brick's 240 is out of reach, Pip's 200 is not.
                             PurchaseCase{"UpgradesAnotherOwnedOne", 230, true, 1, 0, 1, 0, 30},
                             PurchaseCase{"BuysNothingBelowEveryPrice", 150, false, 0, 0, 0, -1, 150}),
                         [](const testing::TestParamInfo<PurchaseCase>& info) {
                             return std::string(info.param.what);
                         });

// Under a full-screen advertisement the game's time stands still; a pilot that means to close it
// early still does so after its glance, by its own clock.
TEST_F(MenuPilotTest, ClosesAnAdvertisementEarlyWhileItHoldsTheGameTime) {
    store_->SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 1);
    engine::ads::AdSettings ads = QuickAds();
    ads.watchSeconds = 30;
    StartGame(ads);
    engine_->LoadSceneImmediate("Home");
    ASSERT_TRUE(WaitForRewardedAd());
    Ads()->ShowRewardedAd();
    const engine::ads::AdOverlay& overlay = engine::ads::AdSdk::Current()->Overlay();
    ASSERT_TRUE(StepUntil([&] { return overlay.IsShowing(); }));
    MenuPilot::Rules rules;
    rules.watchRewarded = 0;
    MenuPilot pilot(*engine_, *driver_, 9, rules);
    const float gameTime = engine::Time::time();
    ASSERT_TRUE(StepUntil(
        [&] {
            pilot.Act();
            return !overlay.IsShowing();
        },
        5.f));
    EXPECT_EQ(engine::Time::time(), gameTime);
    EXPECT_EQ(pilot.GetTally().adsClosedEarly, 1);
}

}  // namespace
}  // namespace Tindrel
