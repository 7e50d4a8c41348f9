#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/model/PlayerPrefsKeys.h"
#include "src/run/IngameManager.h"
#include "src/services/LeaderboardFixture.h"
#include "src/services/LeaderboardManager.h"
#include "src/services/LeaderboardService.h"
#include "src/world/TrackFixture.h"

namespace Tindrel {
namespace {

// The game against its real leaderboard web service, started on a free port of 127.0.0.1.
class LeaderboardServiceTest : public LeaderboardFixtureOf<TrackFixture> {
protected:
    void SetUp() override {
        LeaderboardFixtureOf<TrackFixture>::SetUp();
        service_ = std::make_unique<LeaderboardService>(folder_.path(), kPublicCode, kPrivateCode);
        if (!service_->ok())
            GTEST_SKIP() << "the leaderboard service is not built: " << LeaderboardService::Binary();
        WriteConfig(service_->BaseUrl());
        SpawnHub();
        AddLeaderboardScreen();
    }
    void TearDown() override {
        service_.reset();
        LeaderboardFixtureOf<TrackFixture>::TearDown();
    }

    // Plays a level to its end: the run manager saves the next level and, for a registered player,
    // sends it.
    void CompleteLevel() {
        AddPools();
        AddTank(engine::Vector3(0.f));
        IngameManager* run = AddRun({Level(1, 1000)}, AddFinish());
        Frame(false);
        run->PlayingGame();
        run->CompletedLevel();
    }
    std::string BoardRow(const std::string& name) {
        for (LeaderboardItemController* row : ActiveRows())
            if (row->UsernameText()->text().ends_with(". " + name)) return row->LevelText()->text();
        return "";
    }

    std::unique_ptr<LeaderboardService> service_;
};

// A player registers on the screen, completes level 5 and finds level 6 on the board, ranked above
// a player who is behind; a second player cannot take the same name.
TEST_F(LeaderboardServiceTest, ARegisteredPlayersCompletedLevelReachesTheBoard) {
    // Someone else is on the board already.
    store_->SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, "Al");
    store_->SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 3);
    ServicesManager::Instance()->LeaderboardManager()->SetPlayerLeaderboardData();
    ASSERT_TRUE(StepUntil([&] { return http_->activeCount() == 0; }));
    store_->DeleteKey(PlayerPrefsKeys::PPK_SAVED_USER_NAME);

    store_->SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 5);
    Show();
    Frame();
    ASSERT_TRUE(Shown("SetUsernamePanel"));
    Enter("Al");
    ASSERT_TRUE(StepUntil([&] { return Shown("UsernameErrorText"); }));
    EXPECT_TRUE(ErrorShows(LeaderboardViewController::kUsernameExistsText));

    Enter("Mia Rose ");
    ASSERT_TRUE(StepUntil([&] { return Shown("LeaderboardPanel"); }));
    EXPECT_EQ(store_->GetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME), "Mia Rose");
    ASSERT_TRUE(StepUntil([&] { return http_->activeCount() == 0 && !ActiveRows().empty(); }));
    ViewManager::Instance->OnShowView(ViewType::HOME_VIEW);

    CompleteLevel();
    EXPECT_EQ(store_->GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 0), 6);
    ASSERT_TRUE(StepUntil([&] { return http_->activeCount() == 0; }));

    Show();
    ASSERT_TRUE(StepUntil([&] { return ActiveRows().size() == 2; }));
    EXPECT_EQ(ActiveRows()[0]->UsernameText()->text(), "#1. Mia Rose");
    EXPECT_EQ(BoardRow("Mia Rose"), "Level: 6");
    EXPECT_EQ(BoardRow("Al"), "Level: 3");
    EXPECT_EQ(Own(), "#1. Mia Rose");
}

// A player without a name completes a level: the level is saved and nothing is sent.
TEST_F(LeaderboardServiceTest, AnUnregisteredPlayerSendsNothing) {
    store_->SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 5);
    CompleteLevel();
    EXPECT_EQ(store_->GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 0), 6);
    EXPECT_EQ(http_->activeCount(), 0u);
    std::optional<std::vector<LeaderboardParams>> rows;
    ServicesManager::Instance()->LeaderboardManager()->GetPlayerLeaderboardData(
        [&](const std::vector<LeaderboardParams>& r) { rows = r; });
    ASSERT_TRUE(StepUntil([&] { return rows.has_value(); }));
    EXPECT_TRUE(rows->empty());
}

}  // namespace
}  // namespace Tindrel
