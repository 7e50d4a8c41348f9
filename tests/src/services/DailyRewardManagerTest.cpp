#include <gtest/gtest.h>

#include <string>

#include "engine/core/ContentError.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Resources.h"
#include "engine/platform/PinnedClock.h"
#include "engine/prefs/TempFolder.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/services/DailyRewardList.h"
#include "src/services/DailyRewardManager.h"
#include "src/services/HubFixture.h"

namespace Tindrel {
namespace {

using Keys = PlayerPrefsKeys;

// The real hub's daily reward, its settings in a temporary store and the clock stopped at 7 March 2024.
class DailyRewardManagerTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        PinnedClock::Set(2024, 3, 7, 21, 5, 9);
    }
    DailyRewardManager* SpawnDaily() {
        ServicesManager* hub = SpawnHub();
        Step();  // its first frame stores the start values
        return hub->DailyRewardManager();
    }
    int Index() const { return store_->GetInt(Keys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, -1); }
    int Flag() const { return store_->GetInt(Keys::PPK_IS_CLAIMED_LAST_REWARD, -1); }
    static void Advance(double seconds) { engine::LocalClock::Advance(seconds); }

    PinnedClock clock_;
};

TEST_F(DailyRewardManagerTest, ClaimsWaitADayAndMissedDaysDoNotSkipAhead) {
    DailyRewardManager* daily = SpawnDaily();
    ASSERT_NE(daily, nullptr);
    const auto days = daily->DailyRewardConfigurations();
    ASSERT_GE(days.size(), 7u);
    ASSERT_LE(days.size(), 9u);
    for (size_t i = 1; i < days.size(); ++i) EXPECT_GT(days[i].CoinAmount(), days[i - 1].CoinAmount());

    // First start: the start values are stored and the first day is there to take.
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(Flag(), 0);
    EXPECT_FALSE(store_->HasKey(Keys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD));
    EXPECT_EQ(daily->TimeRemainsTillNextReward(), 0);
    EXPECT_EQ(daily->GetCoinAmountOfCurrentDailyReward(), days[0].CoinAmount());

    daily->HandleClaimedCurrentDailyReward();
    EXPECT_EQ(store_->GetString(Keys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD), "2024:3:7:21:5:9");
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(daily->GetCoinAmountOfCurrentDailyReward(), days[1].CoinAmount());
    Advance(1);
    EXPECT_EQ(daily->TimeRemainsTillNextReward(), 86399);
    Advance(86398);
    EXPECT_EQ(daily->TimeRemainsTillNextReward(), 1);
    Advance(1);
    EXPECT_EQ(daily->TimeRemainsTillNextReward(), 0);

    // Three days later: still only the next day, and long-available reports 0, never less.
    Advance(3 * 86400);
    EXPECT_EQ(daily->TimeRemainsTillNextReward(), 0);
    daily->HandleClaimedCurrentDailyReward();
    EXPECT_EQ(Index(), 2);
    EXPECT_EQ(store_->GetString(Keys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD), "2024:3:11:21:5:9");

    // A clock set back before the claim waits a whole day until it passes the claim again.
    Advance(-3600);
    EXPECT_EQ(daily->TimeRemainsTillNextReward(), 86400);
    Advance(3600 + 60);
    EXPECT_EQ(daily->TimeRemainsTillNextReward(), 86400 - 60);
}

TEST_F(DailyRewardManagerTest, TheCycleEndsAfterItsLastDayAndStartsAgainAtTheFirstQueryADayLater) {
    DailyRewardManager* daily = SpawnDaily();
    const auto days = daily->DailyRewardConfigurations();
    for (size_t i = 0; i < days.size(); ++i) {
        ASSERT_EQ(daily->TimeRemainsTillNextReward(), 0) << "day " << i + 1;
        EXPECT_EQ(daily->GetCoinAmountOfCurrentDailyReward(), days[i].CoinAmount());
        EXPECT_EQ(Flag(), 0);
        daily->HandleClaimedCurrentDailyReward();
        Advance(86400);
    }
    Advance(-1);  // one second before the last day's wait is over
    EXPECT_EQ(Index(), static_cast<int>(days.size()));
    EXPECT_EQ(Flag(), 1);
    EXPECT_EQ(daily->GetCoinAmountOfCurrentDailyReward(), days[0].CoinAmount());
    EXPECT_EQ(daily->TimeRemainsTillNextReward(), 1);
    EXPECT_EQ(Flag(), 1);

    Advance(1);
    EXPECT_EQ(daily->TimeRemainsTillNextReward(), 0);
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(Flag(), 0);
    daily->HandleClaimedCurrentDailyReward();
    EXPECT_EQ(Index(), 1);
}

TEST_F(DailyRewardManagerTest, ASummerTimeChangeStillWaitsTwentyFourRealHours) {
    PinnedClock::Set(2024, 3, 30, 21, 0, 0);  // Berlin moves its clocks on in the night after
    DailyRewardManager* daily = SpawnDaily();
    daily->HandleClaimedCurrentDailyReward();
    EXPECT_EQ(store_->GetString(Keys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD), "2024:3:30:21:0:0");
    PinnedClock::Set(2024, 3, 31, 21, 0, 0);
    EXPECT_EQ(daily->TimeRemainsTillNextReward(), 3600);
    PinnedClock::Set(2024, 3, 31, 22, 0, 0);
    EXPECT_EQ(daily->TimeRemainsTillNextReward(), 0);
}

TEST_F(DailyRewardManagerTest, AStoredTimeThatDoesNotParseCountsAsNoClaim) {
    const char* const unreadable[] = {"",
                                      "2024:3:7:21:5",
                                      "2024:3:7:21:5:9:1",
                                      "2024:3:7:21:5:x",
                                      "2024:13:7:21:5:9",
                                      "2023:2:29:0:0:0",
                                      "2024:3:7:24:0:0",
                                      " 2024:3:7:21:5:9",
                                      "2024::7:21:5:9",
                                      "2024:3:7:21:5:9:",
                                      "99999999999:3:7:21:5:9",
                                      "2024;3;7;21;5;9"};
    for (const char* text : unreadable) {
        EXPECT_FALSE(DailyRewardManager::ParseDayTime(text)) << text;
        // A fresh manager reads the damaged value; a claim still works and writes a good one.
        store_->SetString(Keys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD, text);
        store_->SetInt(Keys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, 2);
        DailyRewardManager* daily = scene().CreateObject("Daily")->AddComponent<DailyRewardManager>(
            DailyRewardManager::Authored{DailyRewardList::Fallback()});
        EXPECT_EQ(daily->TimeRemainsTillNextReward(), 0) << text;
        daily->HandleClaimedCurrentDailyReward();
        EXPECT_EQ(Index(), 3) << text;
        EXPECT_EQ(daily->TimeRemainsTillNextReward(), 86400) << text;
    }
    const auto parsed = DailyRewardManager::ParseDayTime("2024:3:7:21:5:9");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, (DailyRewardManager::DayTime{2024, 3, 7, 21, 5, 9}));
    EXPECT_EQ(DailyRewardManager::FormatDayTime(*parsed), "2024:3:7:21:5:9");
}

TEST_F(DailyRewardManagerTest, BadDayListsAreNamedAndAMissingFileFallsBackToAWeek) {
    const char* const bad[] = {R"({"dailyRewardConfigurations": []})",
                               R"({"dailyRewardConfigurations": [{"dayType": "DAY_2", "coinAmount": 5}]})",
                               R"({"dailyRewardConfigurations": [{"dayType": "DAY_1", "coinAmount": -5}]})",
                               R"({"dailyRewardConfigurations": [{"dayType": "DAY_10", "coinAmount": 5}]})"};
    for (const char* text : bad)
        EXPECT_THROW(engine::RecordReader::Parse<DailyRewardList>(text, "DailyRewards.json"),
                     engine::ContentError)
            << text;

    TempFolder empty;
    engine::Resources::SetAssetRoot(empty.path());
    const std::vector<DailyRewardConfiguration> days = DailyRewardList::Load();
    engine::Resources::SetAssetRoot("");
    ASSERT_EQ(days.size(), 7u);
    EXPECT_EQ(days[6].DayType(), DayType::DAY_7);
}

}  // namespace
}  // namespace Tindrel
