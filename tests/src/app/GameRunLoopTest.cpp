#include "src/app/GameRunLoop.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/prefs/TempFolder.h"
#include "src/app/GameApp.h"
#include "src/app/LaunchOptions.h"

namespace Tindrel {
namespace {

// Two seeded headless runs of level 1 with the pilot, one after the other in the same game.
TEST(GameRunLoopTest, EachRunCountsItsOwnPickUpsWithEveryCoinAmongThem) {
    TempFolder folder;
    LaunchOptions options;
    options.headless = true;
    options.scene = "Ingame";
    options.level = 1;
    options.autoplay = true;
    options.seed = 1;
    options.runs = 2;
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

}  // namespace
}  // namespace Tindrel
