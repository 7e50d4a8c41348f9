#include <gtest/gtest.h>

#include "GameScreenFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/services/DailyRewardManager.h"
#include "src/services/SoundManager.h"
#include "src/views/HomeViewController.h"

namespace Tindrel {
namespace {

class HomeScreenTest : public GameScreenFixture {
protected:
    // The game from its start scene, its bars and title in place.
    HomeViewController* StartAtHome(const engine::ads::AdSettings& ads = NoAds()) {
        StartGame(ads);
        engine_->LoadSceneImmediate("Home");
        StepFor(1.1f);
        return ViewManager::Instance->HomeViewController();
    }
    float SettingPanelX() {
        return InViews("SettingPanel")->GetComponent<engine::RectTransform>()->anchoredPosition().x;
    }
};

TEST_F(HomeScreenTest, FirstStartStoresLevelOneBeforeTheHomeViewReadsIt) {
    StartGame();
    ASSERT_FALSE(store_->HasKey(PlayerPrefsKeys::PPK_SAVED_LEVEL));
    engine_->LoadSceneImmediate("Home");
    // Stored as the scene comes up, before its first frame shows the view.
    EXPECT_EQ(store_->GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 0), 1);
    Step();
    EXPECT_EQ(ActiveView(), ViewType::HOME_VIEW);
    EXPECT_EQ(InView("HomeView", "LevelPanelText")->GetComponent<engine::Text>()->text(), "Level: 1");
    EXPECT_EQ(InView("HomeView", "CoinPanelText")->GetComponent<engine::Text>()->text(),
              std::to_string(Coins()->TotalCoins()));
}

TEST_F(HomeScreenTest, SettingsPanelSlidesOutAndBackAndIsClosedOnEveryShowing) {
    HomeViewController* home = StartAtHome();
    EXPECT_EQ(SettingPanelX(), HomeViewController::kLeftHiddenX);
    ASSERT_TRUE(Click("SettingButton"));
    StepFor(0.6f);
    EXPECT_EQ(SettingPanelX(), HomeViewController::kLeftOpenX);
    EXPECT_EQ(home->SettingButtonTurn(), -1);
    ASSERT_TRUE(Click("SettingButton"));
    StepFor(0.6f);
    EXPECT_EQ(SettingPanelX(), HomeViewController::kLeftHiddenX);
    EXPECT_EQ(home->SettingButtonTurn(), 1);

    // Left open, the panel is closed again when the view comes back.
    ASSERT_TRUE(Click("SettingButton"));
    StepFor(0.6f);
    ViewManager::Instance->OnShowView(ViewType::HOME_VIEW);
    EXPECT_EQ(home->SettingButtonTurn(), 1);
    EXPECT_EQ(SettingPanelX(), HomeViewController::kLeftHiddenX);
}

TEST_F(HomeScreenTest, SoundSwitchedOffStaysOffOnLaterShowingsAndStarts) {
    StartAtHome();
    ASSERT_TRUE(Click("SettingButton"));
    StepFor(0.6f);
    ASSERT_TRUE(Showing("SoundOnButton"));
    ASSERT_TRUE(Click("SoundOnButton"));
    EXPECT_TRUE(ServicesManager::Instance()->SoundManager()->IsSoundOff());
    EXPECT_TRUE(Showing("SoundOffButton"));
    EXPECT_FALSE(Showing("SoundOnButton"));
    EXPECT_TRUE(Showing("MusicOnButton"));

    ViewManager::Instance->OnShowView(ViewType::HOME_VIEW);
    EXPECT_TRUE(Showing("SoundOffButton"));
    // A new start of the game over the same store.
    StartAtHome();
    EXPECT_TRUE(Showing("SoundOffButton"));
    EXPECT_FALSE(Showing("SoundOnButton"));
    ASSERT_TRUE(Click("SettingButton"));
    StepFor(0.6f);
    ASSERT_TRUE(Click("SoundOffButton"));
    EXPECT_TRUE(Showing("SoundOnButton"));
}

TEST_F(HomeScreenTest, WarningMarkerShowsForAReadyAdvertisementOrAnAvailableReward) {
    const struct {
        bool adReady, rewardAvailable, marker;
    } cases[] = {{true, false, true}, {false, true, true}, {false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ad " << c.adReady << ", reward " << c.rewardAvailable);
        store_->DeleteAll();
        StartAtHome(c.adReady ? QuickAds() : NoAds());
        if (c.adReady) {
            ASSERT_TRUE(WaitForRewardedAd());
        }
        if (!c.rewardAvailable)
            ServicesManager::Instance()->DailyRewardManager()->HandleClaimedCurrentDailyReward();
        ViewManager::Instance->OnShowView(ViewType::HOME_VIEW);
        EXPECT_EQ(Showing("WarningSign"), c.marker);
    }
}

TEST_F(HomeScreenTest, PlayGoesThroughLoadingToANewRun) {
    StartAtHome();
    ASSERT_TRUE(Click("PlayButton"));
    // The click's frames are behind; the scene changes a quarter second after the click.
    EXPECT_EQ(engine_->activeScene().name(), "Home");
    EXPECT_EQ(ActiveView(), ViewType::HOME_VIEW);
    ASSERT_TRUE(StepUntil([this] { return engine_->activeScene().name() == "Loading"; }, 0.3f));
    EXPECT_EQ(LoadingManager::targetScene, "Ingame");
    EXPECT_EQ(ActiveView(), ViewType::LOADING_VIEW);
    EXPECT_FALSE(ViewManager::Instance->HomeViewController()->sceneObject().activeSelf());
    ASSERT_TRUE(StepUntil([this] { return engine_->activeScene().name() == "Ingame"; }, 5.f));
    Step(2);
    EXPECT_EQ(ActiveView(), ViewType::INGAME_VIEW);
    EXPECT_NE(IngameManager::Instance(), nullptr);
}

}  // namespace
}  // namespace Tindrel
