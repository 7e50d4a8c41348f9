#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/prefs/TempFolder.h"
#include "src/app/GameApp.h"
#include "src/app/LaunchOptions.h"
#include "src/run/IngameManager.h"
#include "tests/src/app/DirectPilotRuns.h"

namespace Tindrel {
namespace {

struct Played {
    bool revived = false;  // the run waited for a revive
    nlohmann::json runs;
};

// A seeded headless run of a hard level, with the network's fill rate set.
Played PlayHardLevel(double fill, const std::string& folder, uint64_t seed) {
    LaunchOptions options = DirectPilotRuns(seed, 1, 60);
    options.adFill = fill;
    options.adLatency = 0.5;
    options.dataDir = folder + "/data";
    options.reportPath = folder + "/report.json";
    Played played;
    const auto handle = IngameManager::IngameStateChanged.Subscribe([&played](IngameState state) {
        if (state == IngameState::Ingame_Revive) played.revived = true;
    });
    EXPECT_EQ(GameApp(options).Run(), 0);
    IngameManager::IngameStateChanged.Unsubscribe(handle);
    std::ifstream in(options.reportPath);
    played.runs = nlohmann::json::parse(in).at("runs");
    return played;
}

TEST(AdRevivePathTest, AReadyRewardedAdOffersTheReviveAndTheRunRepeatsFromItsSeed) {
    TempFolder folder;
    // The first seed whose pilot does not survive level 60 (which one depends on how the pilot plays).
    uint64_t seed = 1;
    Played none;
    for (; seed <= 6; ++seed) {
        none = PlayHardLevel(0, folder.File("none" + std::to_string(seed)), seed);
        if (none.runs.at(0).at("outcome") == "failed") break;
    }
    ASSERT_EQ(none.runs.at(0).at("outcome"), "failed") << "the pilot should not survive level 60 every time";
    EXPECT_FALSE(none.revived) << "no advertisement, no revive";

    const Played ready = PlayHardLevel(1, folder.File("ready"), seed);
    EXPECT_TRUE(ready.revived);
    const Played again = PlayHardLevel(1, folder.File("again"), seed);
    EXPECT_EQ(again.runs, ready.runs) << "the network's answers must come in the same frames every time";
}

}  // namespace
}  // namespace Tindrel
