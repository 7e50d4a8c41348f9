#include "src/app/GameApp.h"

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/ads/AdSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "engine/platform/GlDriverPreload.h"
#include "engine/platform/InstanceLock.h"
#include "engine/prefs/SettingsStore.h"
#include "src/app/AdNetworkSettings.h"
#include "src/app/DataFolderFiles.h"
#include "src/app/GameRunLoop.h"
#include "src/app/GameSystems.h"
#include "src/app/PlatformServices.h"
#include "src/app/RunReport.h"
#include "src/app/WindowedRun.h"
#include "src/content/CharacterRoster.h"
#include "src/content/Scenes.h"
#include "src/run/LevelList.h"
#include "src/run/PlayerPrefsKeys.h"

namespace Tindrel {

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnStopSignal(int) { stopRequested = 1; }

uint64_t SeedFromClock() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) &
           0x7fffffffffffULL;
}

}  // namespace

int GameApp::Run() {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    if (!options_.dataDir.empty()) engine::Folders::SetDataFolderOverride(options_.dataDir);
    const std::string dataFolder = engine::Folders::DataFolder();
    if (const std::string problem = DataFolderFiles::Problem(dataFolder); !problem.empty()) {
        std::fprintf(stderr, "tindrel: %s\n", problem.c_str());
        return 1;
    }
    // One game per data folder, taken before anything in it is opened: two copies would each
    // overwrite the other's purse and claims.
    engine::InstanceLock lock;
    if (!options_.listNotifications && !TakeDataFolder(lock)) return 1;
    // The OpenGL driver loads while the records, the store and the services open.
    if (!options_.headless && !options_.listNotifications) engine::GlDriverPreload::Start(options_.offscreen);
    PlatformServices platform(options_);
    if (options_.listNotifications) return platform.ListNotifications();
    // The records no run can do without: a broken one stops the game now, with a message naming it,
    // rather than in the middle of a session. Both are kept, so the scenes do not read them again.
    CharacterRoster::Load();
    LevelList::Load();
    engine::SettingsStore store(engine::Folders::Join(dataFolder, DataFolderFiles::kSettings));
    engine::SettingsStore::SetCurrent(&store);
    // The home scene stores the first level at start-up; a game started in another scene needs it too,
    // or its first completed run would save level 1 again.
    if (!store.HasKey(PlayerPrefsKeys::PPK_SAVED_LEVEL)) store.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 1);

    const uint64_t seed = options_.seed.value_or(SeedFromClock());
    engine::Random::InitState(seed);
    // The advertising network lives for the whole launch; the frame drains it (GameSystems).
    engine::ads::AdSdk ads(AdNetworkSettings::For(options_, seed));

    RunReport report;
    report.SetInt("seed", static_cast<int64_t>(seed));

    int status = options_.headless ? RunHeadless(report, seed)
                                   : WindowedRun::Run(options_, report, stopRequested, seed);
    // A last try for what could not be saved; a session that ends with progress unsaved says so in
    // its exit status as well as on stderr.
    if (!store.Flush() && status == 0) status = kUnsavedStatus;

    report.SetTiming("wallSeconds", std::chrono::duration<double>(Clock::now() - started).count());
    // The kernel's high-water mark of resident memory, in kB; machine-dependent, so it sits with timing.
    if (rusage usage{}; getrusage(RUSAGE_SELF, &usage) == 0)
        report.SetTiming("peakRssKb", double(usage.ru_maxrss));
    if (!options_.reportPath.empty()) {
        std::string error;
        if (!report.Write(options_.reportPath, error)) {
            std::fprintf(stderr, "tindrel: %s\n", error.c_str());
            engine::SettingsStore::SetCurrent(nullptr);
            return 1;
        }
    }
    engine::SettingsStore::SetCurrent(nullptr);
    return status;
}

bool GameApp::TakeDataFolder(engine::InstanceLock& lock) const {
    const std::string folder = engine::Folders::DataFolder();
    std::string why;
    switch (lock.Acquire(folder, why)) {
        case engine::InstanceLock::Outcome::Taken:
            return true;
        case engine::InstanceLock::Outcome::Failed:
            std::fprintf(stderr, "tindrel: %s; starting without the check for a second copy\n", why.c_str());
            return true;
        case engine::InstanceLock::Outcome::Busy:
            break;
    }
    const std::string line = "another copy of Tindrel is running on the data folder " + folder +
                             "; close it first, or give this one its own folder with --data-dir";
    std::fprintf(stderr, "tindrel: %s\n", line.c_str());
    if (!options_.headless && !options_.offscreen) engine::Application::ShowErrorBox("Tindrel", line);
    return false;
}

int GameApp::RunHeadless(RunReport& report, uint64_t seed) {
    engine::Engine engine;
    GameSystems systems(engine, false);
    systems.AwaitNetworkAnswers();
    RegisterScenes(IngameSettings(options_));
    const std::string scene = StartScene(options_);
    if (!engine.LoadSceneImmediate(scene)) return 2;

    report.SetString("scene", scene);
    report.SetNumber("fixedDt", options_.fixedDt);
    // A run of "Ingame" plays its runs; anywhere else the pilot plays the whole game through the menus.
    if (scene == "Ingame" || options_.autoplay) {
        std::string summary;
        report.SetInt("frames", GameRunLoop::Play(engine, options_, seed, report, stopRequested,
                                                  options_.summary ? &summary : nullptr));
        std::fputs(summary.c_str(), stdout);
        return 0;
    }
    int frames = 0;
    while (!stopRequested && (!options_.frames || frames < *options_.frames)) {
        engine.Step(options_.fixedDt);
        ++frames;
    }
    report.SetInt("frames", frames);
    return 0;
}

}  // namespace Tindrel
