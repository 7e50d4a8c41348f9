#include "src/app/BestRunKeeper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ads/AdSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Folders.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/prefs/TempFolder.h"
#include "src/app/GameApp.h"
#include "src/app/GameRunLoop.h"
#include "src/app/GameSystems.h"
#include "src/app/PlatformServices.h"
#include "src/app/ReplayFile.h"
#include "src/app/ReplayRecorder.h"
#include "src/app/ReplaySetup.h"
#include "src/app/RunReport.h"
#include "src/content/Scenes.h"
#include "tests/src/app/DirectPilotRuns.h"

namespace Tindrel {
namespace {

ReplayFile Kept(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ReplayFile file;
    std::string message;
    const std::string build =
        bytes.size() > 11 ? std::string(bytes.begin() + 11, bytes.begin() + 11 + bytes[10]) : "";
    EXPECT_TRUE(file.Check(std::move(bytes), path, message, build)) << message;
    return file;
}

// A recorded session of two runs of level 1: the better completed one (the most coins) is kept as a whole
// replay that is watched from its run's first frame, its figures are listed, and the last run can be kept for
// a share. The kept replay then plays back to its end without going out of step.
TEST(BestRunKeeperTest, KeepsTheBestCompletedRunAsAReplayThatPlaysBack) {
    TempFolder folder;
    engine::Folders::SetDataFolderOverride(folder.File("data"));
    LaunchOptions options = DirectPilotRuns(3, 2);
    std::string replays = folder.File("data/replays"), message;
    RunReport report;
    {
        // As a launch sets them up, so the replay starts from what a launch has.
        PlatformServices platform(options);
        engine::SettingsStore store(folder.File("data/settings.db"));
        engine::SettingsStore::SetCurrent(&store);
        engine::Random::InitState(3);
        engine::ads::AdSettings ads;
        ads.seed = 3;
        engine::ads::AdSdk sdk(ads);
        ReplayRecorder recorder;
        ASSERT_TRUE(recorder.Open(folder.File("session.replay"),
                                  ReplaySetup::HeaderFor(options, 3, ads, store), message))
            << message;
        engine::ReplayTap::SetCurrent(&recorder);
        BestRunKeeper keeper(recorder, replays);
        {
            engine::Engine engine;
            GameSystems systems(engine, false);
            RegisterScenes(IngameSettings(options));
            ASSERT_TRUE(engine.LoadSceneImmediate("Ingame"));
            volatile std::sig_atomic_t stop = 0;
            GameRunLoop::Play(engine, options, 3, report, stop);
            engine.Step(options.fixedDt);  // the frame after the last run's end keeps it
            EXPECT_TRUE(keeper.HasBestRun(1));
            EXPECT_FALSE(keeper.HasBestRun(2));
            const std::string last = keeper.KeepLastRun();
            ASSERT_FALSE(last.empty());
            EXPECT_GT(Kept(last).watchFrom(), 0u);  // the second run's start
        }
        engine::ReplayTap::SetCurrent(nullptr);
        engine::SettingsStore::SetCurrent(nullptr);
    }
    std::ifstream in(replays + "/best.json");
    const auto best = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(best.contains("1")) << best.dump();
    const auto runs = nlohmann::json::parse(report.ToString()).at("runs");
    ASSERT_EQ(runs.size(), 2u);
    int mostCoins = -1;
    for (const auto& run : runs)
        if (run.at("outcome") == "completed")
            mostCoins = std::max(mostCoins, run.at("coinsCollected").get<int>());
    ASSERT_GE(mostCoins, 0) << "this seed completes level 1";
    EXPECT_EQ(best["1"].at("coins"), mostCoins);
    const ReplayFile kept = Kept(replays + "/level-1.replay");
    EXPECT_EQ(kept.reportDigest(), 0u);  // a cut, not a whole session

    LaunchOptions watch;
    watch.headless = true;
    watch.replayPath = replays + "/level-1.replay";
    EXPECT_EQ(GameApp(watch).Run(), 0);
    engine::Folders::SetDataFolderOverride("");
}

// One autopiloted run of level 1 that completes, recorded, with its replays kept in `replays`.
void PlayLevelOne(TempFolder& folder, const std::string& replays) {
    LaunchOptions options;
    options.headless = true;
    options.scene = "Ingame";
    options.level = 1;
    options.autoplay = true;
    options.seed = 3;
    engine::SettingsStore store(folder.File("settings.db"));
    engine::SettingsStore::SetCurrent(&store);
    std::string message;
    ReplayRecorder recorder;
    ASSERT_TRUE(recorder.Open(folder.File("session.replay"),
                              ReplaySetup::HeaderFor(options, 3, engine::ads::AdSettings(), store), message))
        << message;
    BestRunKeeper keeper(recorder, replays);
    {
        engine::Engine engine;
        GameSystems systems(engine, false);
        RegisterScenes(IngameSettings(options));
        ASSERT_TRUE(engine.LoadSceneImmediate("Ingame"));
        RunReport report;
        volatile std::sig_atomic_t stop = 0;
        GameRunLoop::Play(engine, options, 3, report, stop);
        engine.Step(options.fixedDt);
        ASSERT_EQ(nlohmann::json::parse(report.ToString()).at("runs").at(0).at("outcome"), "completed");
    }
    engine::SettingsStore::SetCurrent(nullptr);
}

// A kept best replay that cannot be looked at (here a link to itself) is no reason to stop the game when a
// run that is not better ends: the run is kept in its place.
TEST(BestRunKeeperTest, AKeptReplayThatCannotBeLookedAtIsReplaced) {
    TempFolder folder;
    const std::string replays = folder.File("replays");
    std::filesystem::create_directories(replays);
    std::ofstream(replays + "/best.json") << R"({"1": {"coins": 1000000, "frames": 1}})";
    std::filesystem::create_symlink("level-1.replay", replays + "/level-1.replay");
    PlayLevelOne(folder, replays);
    EXPECT_TRUE(std::filesystem::is_regular_file(replays + "/level-1.replay"));
}

// When the list of bests cannot be written the run's replay is still kept, and the failure is said rather
// than lost.
TEST(BestRunKeeperTest, AListOfBestsThatCannotBeWrittenIsSaid) {
    TempFolder folder;
    const std::string replays = folder.File("replays");
    std::filesystem::create_directories(replays + "/best.json.tmp");  // in the way of the new list
    testing::internal::CaptureStderr();
    PlayLevelOne(folder, replays);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("tindrel: cannot keep the list of best runs in " + replays + "/best.json"),
              std::string::npos)
        << said;
    EXPECT_TRUE(std::filesystem::is_regular_file(replays + "/level-1.replay"));
}

// Tapping BEST again while its viewer is still open opens no second one; once the viewer has closed, the
// next tap opens it again.
TEST(BestRunKeeperTest, ASecondTapWhileTheViewerIsOpenOpensNoOther) {
    TempFolder folder;
    const std::string replays = folder.File("replays"), opened = folder.File("opened"),
                      closing = folder.File("closing"), viewer = folder.File("viewer.sh");
    std::filesystem::create_directories(replays);
    std::ofstream(replays + "/best.json") << R"({"1": {"coins": 3, "frames": 100}})";
    std::ofstream(replays + "/level-1.replay") << "kept";
    // Stays open until the test lets it close (or its folder is gone).
    std::ofstream(viewer) << "#!/bin/sh\necho \"$@\" >> '" << opened << "'\nwhile [ ! -e '" << closing
                          << "' ] && [ -d '" << replays << "' ]; do sleep 0.01; done\n";
    std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
    const auto timesOpened = [&] {
        std::ifstream in(opened);
        return static_cast<int>(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
    };
    ReplayRecorder recorder;
    BestRunKeeper keeper(recorder, replays);
    keeper.SetViewerProgram(viewer);
    keeper.WatchBestRun(1);
    keeper.WatchBestRun(1);
    keeper.WatchBestRun(1);
    for (int i = 0; i < 500 && timesOpened() < 1; ++i) usleep(10000);
    EXPECT_EQ(timesOpened(), 1);
    std::ofstream(closing) << "";
    for (int i = 0; i < 500 && timesOpened() < 2; ++i) {
        keeper.WatchBestRun(1);
        usleep(10000);
    }
    EXPECT_EQ(timesOpened(), 2);
    std::ifstream in(opened);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "--replay " + replays + "/level-1.replay");
}

}  // namespace
}  // namespace Tindrel
