#include "src/app/GameRunLoop.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/prefs/TempFolder.h"
#include "src/app/GameApp.h"
#include "src/app/LaunchOptions.h"
#include "tests/src/app/DirectPilotRuns.h"

namespace Tindrel {
namespace {

// Two seeded headless runs of level 1 with the pilot, one after the other in the same game.
TEST(GameRunLoopTest, EachRunCountsItsOwnPickUpsWithEveryCoinAmongThem) {
    TempFolder folder;
    LaunchOptions options = DirectPilotRuns(1, 2);
    options.dataDir = folder.File("data");
    options.reportPath = folder.File("report.json");
    ASSERT_EQ(GameApp(options).Run(), 0);

    std::ifstream in(options.reportPath);
    const auto runs = nlohmann::json::parse(in).at("runs");
    ASSERT_EQ(runs.size(), 2u);
    const int firstItems = runs[0].at("itemsCollected");
    ASSERT_GT(runs[0].at("coinsCollected"), 0) << "this seed's first run should pick up coins";
    // Coins are items; magnets and shields add to them.
    for (const auto& run : runs) EXPECT_GE(run.at("itemsCollected"), run.at("coinsCollected"));
    // The second run's count starts afresh: the first run's pick-ups are not in it.
    EXPECT_LT(runs[1].at("itemsCollected").get<int>(), runs[1].at("coinsCollected").get<int>() + firstItems);
}

// Runs without the menus: every third completed level brings an interstitial, which holds the game's
// time until it is closed, so the pilot closes each one as a player would, and every run ends.
TEST(GameRunLoopTest, RunsWithoutTheMenusCloseEveryAdvertisementAndAllEnd) {
    TempFolder folder;
    LaunchOptions options = DirectPilotRuns(3, 5);
    options.adFill = 1;
    options.adWatch = 1;
    options.dataDir = folder.File("data");
    options.reportPath = folder.File("report.json");
    ASSERT_EQ(GameApp(options).Run(), 0);

    std::ifstream in(options.reportPath);
    const auto report = nlohmann::json::parse(in);
    const auto& runs = report.at("runs");
    ASSERT_EQ(runs.size(), 5u);
    int shown = 0;
    for (const auto& run : runs) {
        EXPECT_NE(run.at("outcome"), "unfinished") << run.dump();
        shown += run.at("adsShown").get<int>();
    }
    ASSERT_GE(shown, 1) << "the fourth run should start under an interstitial";
    const auto& pilot = report.at("pilot");
    EXPECT_EQ(pilot.at("adsWatched").get<int>() + pilot.at("adsClosedEarly").get<int>(), shown);
}

// The whole game from the home screen: the menu pilot plays `runs` runs through the screens.
nlohmann::json PlayFromHome(const TempFolder& folder, int runs, uint64_t seed) {
    LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seed = seed;
    options.runs = runs;
    options.dataDir = folder.File("data");
    options.reportPath = folder.File("report.json");
    EXPECT_EQ(GameApp(options).Run(), 0);
    std::ifstream in(options.reportPath);
    return nlohmann::json::parse(in);
}

// What the store holds at the end follows from the runs and the pilot's tally: one level per
// completed run, and the first purse plus what was claimed and given, less what was spent.
void ExpectStoredMatchesTheRuns(const nlohmann::json& report, int runs) {
    EXPECT_EQ(report.at("scene"), "Home");
    const auto& list = report.at("runs");
    ASSERT_EQ(list.size(), size_t(runs));
    int completed = 0, claimed = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& run = list[i];
        EXPECT_NE(run.at("outcome"), "unfinished") << "run " << i;
        completed += run.at("outcome") == "completed";
        claimed += run.at("coinsClaimed").get<int>();
        EXPECT_GE(run.at("adsShown").get<int>(), run.at("rewardsGranted").get<int>()) << "run " << i;
        // Levels follow the store: each completed run moves the next one up.
        if (i > 0) {
            const auto& before = list[i - 1];
            EXPECT_EQ(run.at("level"), before.at("level").get<int>() + (before.at("outcome") == "completed"));
        }
    }
    const auto& stored = report.at("stored");
    const auto& pilot = report.at("pilot");
    EXPECT_EQ(stored.at("level"), 1 + completed);
    EXPECT_EQ(pilot.at("coinsClaimed"), claimed);
    constexpr int kFirstPurse = 100;
    EXPECT_EQ(stored.at("coins"), kFirstPurse + claimed + pilot.at("dailyRewardCoins").get<int>() -
                                      pilot.at("coinsSpent").get<int>());
    // The first start's daily reward is there to take.
    EXPECT_EQ(pilot.at("dailyRewardsClaimed"), 1);
    ASSERT_FALSE(stored.at("characters").empty());
    for (const auto& character : stored.at("characters")) EXPECT_GE(character.at("level"), 1);
}

TEST(GameRunLoopTest, ThreeRunsFromHomeLeaveTheStoreAsTheReportAccountsForIt) {
    TempFolder folder;
    const nlohmann::json report = PlayFromHome(folder, 3, 5);
    ExpectStoredMatchesTheRuns(report, 3);
    // The same seed replays the same game, menus and all.
    TempFolder again;
    nlohmann::json replay = PlayFromHome(again, 3, 5);
    nlohmann::json first = report;
    first.erase("timing");
    replay.erase("timing");
    EXPECT_EQ(first, replay);
}

// Twenty runs take about ten seconds in an optimised build and several times that under the
// sanitizers, so this one runs in optimised builds only.
TEST(GameRunLoopTest, TwentyRunsFromHomeKeepTheStoreInStepWithTheReport_OptimisedBuildsOnly) {
#ifndef NDEBUG
    GTEST_SKIP() << "twenty whole-game runs: optimised builds only";
#endif
    TempFolder folder;
    const nlohmann::json report = PlayFromHome(folder, 20, 7);
    ExpectStoredMatchesTheRuns(report, 20);
    // The driver slips now and then, so over twenty runs it dies, and the menu pilot takes a revive
    // for an advertisement; its purse grows enough for an upgrade, which it buys.
    const auto& pilot = report.at("pilot");
    EXPECT_GE(pilot.at("revivesTaken").get<int>(), 1);
    EXPECT_GE(pilot.at("upgrades").get<int>(), 1);
    EXPECT_GE(pilot.at("doublesAsked").get<int>(), 1);
}

}  // namespace
}  // namespace Tindrel
