#include "src/views/DailyRewardViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/UiTestDriver.h"
#include "src/content/ViewManagerObject.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/services/CoinManager.h"
#include "src/services/DailyRewardManager.h"
#include "src/services/HubFixture.h"
#include "src/views/ViewManager.h"

namespace Tindrel {
namespace {

// 7 March 2024 at noon, local time.
double Noon() { return *engine::LocalClock::FromLocal(2024, 3, 7, 12, 0, 0); }

// The real hub and the view manager with the authored screens, on a 1920 x 1080 screen with a
// stopped local clock; the daily reward screen is opened as the home screen's reward button opens it,
// and played by clicking.
class DailyRewardViewControllerTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        engine::Input::Reset();
        engine::LocalClock::SetFixedTime(Noon());
        ui_ = std::make_unique<UiTestDriver>(*engine_);
        SpawnHub();
        AddViewManager(scene());
        Step();
        store_->SetInt(PlayerPrefsKeys::PPK_TOTAL_COINS, 0);
    }
    void TearDown() override {
        ui_.reset();
        engine::Input::Reset();
        engine::LocalClock::UseSystemTime();
        HubFixture::TearDown();
    }

    void Open() {
        ViewManager::Instance->OnShowView(ViewType::DAILY_REWARD_VIEW);
        Step();
    }
    static DailyRewardViewController* View() { return ViewManager::Instance->DailyRewardViewController(); }
    static DailyRewardManager* Daily() { return ServicesManager::Instance()->DailyRewardManager(); }
    static int DayCoins(size_t day) { return Daily()->DailyRewardConfigurations()[day].CoinAmount(); }
    static size_t Days() { return Daily()->DailyRewardConfigurations().size(); }
    int Coins() const { return ServicesManager::Instance()->CoinManager()->TotalCoins(); }

    static engine::SceneObject* Find(const std::string& name) {
        return View()->sceneObject().FindInTree(name);
    }
    static bool Shown(const std::string& name) {
        engine::SceneObject* o = Find(name);
        return o && o->activeInHierarchy();
    }
    static std::string TextOf(const std::string& name) {
        engine::SceneObject* o = Find(name);
        const engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // The claimed markers of the tiles, day 1 first.
    static std::vector<bool> Claimed() {
        std::vector<bool> marks;
        for (DailyRewardItemController* tile : View()->ListDailyRewardItemController())
            marks.push_back(tile->sceneObject().FindChild("ClaimedPanel")->activeSelf());
        return marks;
    }
    static std::vector<bool> FirstClaimed(size_t claimed) {
        std::vector<bool> marks(Days(), false);
        for (size_t i = 0; i < claimed; ++i) marks[i] = true;
        return marks;
    }

    std::unique_ptr<UiTestDriver> ui_;
};

TEST_F(DailyRewardViewControllerTest, TheFirstOpeningShowsEveryDayUnclaimedAndOffersTheFirstDay) {
    Open();
    ASSERT_GE(Days(), 2u);
    ASSERT_EQ(View()->ListDailyRewardItemController().size(), Days());
    for (size_t i = 0; i < Days(); ++i) {
        const std::string tile = "DailyRewardItem" + std::to_string(i + 1);
        ASSERT_NE(Find(tile), nullptr) << tile;
        EXPECT_EQ(Find(tile)->FindInTree("RewardDayText")->GetComponent<engine::Text>()->text(),
                  "DAY " + std::to_string(i + 1));
        EXPECT_EQ(Find(tile)->FindInTree("RewardedCoinText")->GetComponent<engine::Text>()->text(),
                  std::to_string(DayCoins(i)));
    }
    EXPECT_EQ(Claimed(), FirstClaimed(0));
    EXPECT_TRUE(Shown("ClaimButton"));
    // The countdown under the button is hidden, or it would show through it while the view fades in.
    EXPECT_FALSE(Shown("NextRewardTimeText"));
    EXPECT_EQ(TextOf("RewardCoinText"), std::to_string(DayCoins(0)));
}

TEST_F(DailyRewardViewControllerTest, AClaimPaysTheDayMarksItAndStartsTheCountdownFromTheNextFrame) {
    Open();
    ASSERT_TRUE(ui_->Click("ClaimButton"));
    EXPECT_EQ(Claimed(), FirstClaimed(1));
    // Stored at once, with the claim; only the purse on screen waits and counts up.
    EXPECT_EQ(store_->GetInt(PlayerPrefsKeys::PPK_TOTAL_COINS), DayCoins(0));
    EXPECT_EQ(TextOf("TotalCoinsText"), "0");
    EXPECT_EQ(TextOf("RewardCoinText"), std::to_string(DayCoins(1)));
    EXPECT_FALSE(Shown("ClaimButton"));
    EXPECT_EQ(TextOf("NextRewardTimeText"), "24:0:0");
    EXPECT_TRUE(Shown("NextRewardTimeText"));
    StepFor(0.6f);
    EXPECT_EQ(Coins(), DayCoins(0)) << "counted up after 0.25 s";
    EXPECT_EQ(TextOf("TotalCoinsText"), std::to_string(DayCoins(0)));

    engine::LocalClock::Advance(1);
    Step();
    EXPECT_EQ(TextOf("NextRewardTimeText"), "23:59:59");
    // A day later the next claim is offered again, by itself.
    engine::LocalClock::Advance(86399);
    Step();
    EXPECT_TRUE(Shown("ClaimButton"));
}

TEST_F(DailyRewardViewControllerTest, TheLastDayMarksEveryTileUntilTheNextCycleClearsThem) {
    Open();
    int paid = 0;
    for (size_t day = 0; day < Days(); ++day) {
        if (day > 0) engine::LocalClock::Advance(86400);
        Step();
        ASSERT_TRUE(ui_->Click("ClaimButton")) << "day " << day + 1;
        paid += DayCoins(day);
        StepFor(0.6f);  // the purse has counted up
        EXPECT_EQ(Coins(), paid) << "day " << day + 1;
    }
    EXPECT_EQ(Claimed(), FirstClaimed(Days()));
    EXPECT_EQ(TextOf("RewardCoinText"), std::to_string(DayCoins(0)));

    engine::LocalClock::Advance(86400);
    Step();
    EXPECT_EQ(Claimed(), FirstClaimed(0)) << "the service restarted the cycle and refreshed the tiles";
    EXPECT_TRUE(Shown("ClaimButton"));
}

TEST_F(DailyRewardViewControllerTest, OpeningAgainBuildsNoNewTiles) {
    Open();
    const std::vector<DailyRewardItemController*> tiles = View()->ListDailyRewardItemController();
    ASSERT_TRUE(ui_->Click("ClaimButton"));
    ASSERT_TRUE(ui_->Click("CloseButton"));
    EXPECT_EQ(ViewManager::Instance->ActiveViewType(), ViewType::HOME_VIEW);
    EXPECT_FALSE(View()->sceneObject().activeSelf());
    Open();
    EXPECT_EQ(View()->ListDailyRewardItemController(), tiles);
    EXPECT_EQ(Find("DailyRewardItems")->childCount(), Days());
    EXPECT_EQ(Claimed(), FirstClaimed(1));
}

TEST_F(DailyRewardViewControllerTest, TheFreeCoinsButtonTakesNoClickWhileNoAdvertisementIsReady) {
    // The advertising network has only just started: nothing is loaded yet.
    Open();
    const engine::Button* freeCoins = Find("FreeCoinsButton")->GetComponent<engine::Button>();
    EXPECT_TRUE(Shown("FreeCoinsButton"));
    EXPECT_FALSE(freeCoins->IsInteractable());
    ui_->Click("FreeCoinsButton");
    StepFor(1.f);
    EXPECT_EQ(ViewManager::Instance->ActiveViewType(), ViewType::DAILY_REWARD_VIEW);
    EXPECT_EQ(Coins(), 0);
}

}  // namespace
}  // namespace Tindrel
