#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/prefs/TempFolder.h"
#include "src/app/GameApp.h"
#include "src/app/LaunchOptions.h"
#include "src/model/RunBudget.h"
#include "tests/src/app/DirectPilotRuns.h"

namespace Tindrel {
namespace {

// The whole game headless: the "Ingame" scene of level 1 with the pilot driving, to the end of the run.
TEST(IngameManagerPilotRunTest, ThePilotCompletesASeededRunOfLevelOne) {
    TempFolder folder;
    LaunchOptions options = DirectPilotRuns(1);
    options.dataDir = folder.File("data");
    options.reportPath = folder.File("report.json");
    ASSERT_EQ(GameApp(options).Run(), 0);

    std::ifstream in(options.reportPath);
    const auto report = nlohmann::json::parse(in);
    ASSERT_EQ(report.at("runs").size(), 1u);
    const auto& run = report.at("runs")[0];
    EXPECT_EQ(run.at("level"), 1);
    EXPECT_EQ(run.at("outcome"), "completed");
    EXPECT_EQ(run.at("frames"), report.at("frames"));
    // Level 1 plans 10 to 14 platforms; the run ends when the tank reaches the finish behind them.
    EXPECT_GE(run.at("platformsPlaced"), 10);
    EXPECT_LE(run.at("platformsPlaced"), 14);
    EXPECT_GE(run.at("coinsCollected"), 0);
    // The session's first run grows the pools for the busiest level record up front: the platforms of
    // its window and no more, so none was made during the run.
    EXPECT_EQ(report.at("pools").at("listPlatformController"), RunBudget::Window(15));
}

}  // namespace
}  // namespace Tindrel
