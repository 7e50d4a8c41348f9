#include "src/app/GameApp.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ReplayTap.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/WorkerPool.h"
#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "engine/platform/GlDriverPreload.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/SettingsStore.h"
#include "src/app/AdNetworkSettings.h"
#include "src/app/BestRunKeeper.h"
#include "src/app/DataFolderFiles.h"
#include "src/app/GameRunLoop.h"
#include "src/app/GameSystems.h"
#include "src/app/PlatformServices.h"
#include "src/app/ReplayFile.h"
#include "src/app/ReplayPlayer.h"
#include "src/app/ReplayRecorder.h"
#include "src/app/ReplaySetup.h"
#include "src/app/ReplayViewer.h"
#include "src/app/RunReport.h"
#include "src/app/WindowedRun.h"
#include "src/content/CharacterRoster.h"
#include "src/content/Scenes.h"
#include "src/content/SpritesAhead.h"
#include "src/model/LevelList.h"
#include "src/model/PlayerPrefsKeys.h"

namespace Tindrel {

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnStopSignal(int) { stopRequested = 1; }

uint64_t SeedFromClock() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) &
           0x7fffffffffffULL;
}

// A replay plays in a data folder of its own, so watching never touches the player's progress.
std::string MakeScratchFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    for (int n = 0;; ++n) {
        fs::path folder = base / ("tindrel-replay-" + std::to_string(::getpid()) + "-" + std::to_string(n));
        if (fs::create_directory(folder, ec)) return folder.string();
        if (ec || n > 100) return {};
    }
}

}  // namespace

int GameApp::Run() {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    ReplayFile replay;
    const bool replaying = !options_.replayPath.empty();
    // A player's game in a window records itself, to keep its best runs and share its last one.
    // Not a demonstration (attract mode), which the pilots play until someone takes over.
    const bool keepRuns = !options_.headless && !options_.offscreen && !options_.autoplay && !replaying;
    std::string scratch;
    if (replaying) {
        std::string message;
        if (!replay.Load(options_.replayPath, message)) {
            engine::Log::Say("%s", message.c_str());
            return kReplayRefused;
        }
        ReplaySetup::Apply(replay.header(), options_);
        scratch = MakeScratchFolder();
        if (scratch.empty()) {
            engine::Log::Say("no temporary folder to play the replay in");
            return 1;
        }
        options_.dataDir = scratch;
    }
    struct RemoveScratch {
        const std::string& folder;
        ~RemoveScratch() {
            std::error_code ec;
            if (!folder.empty()) std::filesystem::remove_all(folder, ec);
        }
    } removeScratch{scratch};

    if (!options_.dataDir.empty()) engine::Folders::SetDataFolderOverride(options_.dataDir);
    const std::string dataFolder = engine::Folders::DataFolder();
    if (const std::string problem = DataFolderFiles::Problem(dataFolder); !problem.empty()) {
        engine::Log::Say("%s", problem.c_str());
        return 1;
    }
    // One game per data folder, taken before anything in it is opened: two copies would each
    // overwrite the other's purse and claims.
    engine::InstanceLock lock;
    if (!options_.listNotifications && !TakeDataFolder(lock)) return 1;
    // The OpenGL driver loads while the screens' common pictures are painted and the records, the store
    // and the services open. The worker threads start first: the loader would hold up their start.
    if (!options_.headless && !options_.listNotifications) {
        engine::WorkerPool::Start();
        engine::GlDriverPreload::Start(options_.offscreen);
        SpritesAhead::Paint();
    }
    const std::string replaysFolder = engine::Folders::Join(dataFolder, "replays");
    std::string recordPath = options_.recordPath;
    if (keepRuns && recordPath.empty()) recordPath = engine::Folders::Join(replaysFolder, "session.replay");
    bool recording = !recordPath.empty();
    PlatformServices platform(options_);
    if (options_.listNotifications) return platform.ListNotifications();
    // The records no run can do without: a broken one stops the game now, with a message naming it,
    // rather than in the middle of a session. Both are kept, so the scenes do not read them again.
    CharacterRoster::Load();
    LevelList::Load();
    engine::SettingsStore store(engine::Folders::Join(dataFolder, DataFolderFiles::kSettings));
    engine::SettingsStore::SetCurrent(&store);
    if (replaying) ReplaySetup::Restore(replay.header(), store);
    // The home scene stores the first level at start-up; a game started in another scene needs it too,
    // or its first completed run would save level 1 again.
    if (!store.HasKey(PlayerPrefsKeys::PPK_SAVED_LEVEL)) store.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 1);

    const uint64_t seed = options_.seed.value_or(SeedFromClock());
    engine::Random::InitState(seed);
    // The advertising network lives for the whole launch; the frame drains it (GameSystems). Recorded and
    // replayed, its delays count the engine's real-time clock, which the replay holds frame by frame.
    engine::ads::AdSettings adSettings =
        replaying ? ReplaySetup::AdSettingsOf(replay.header()) : AdNetworkSettings::For(options_, seed);
    if (recording) adSettings.deterministicClock = true;
    engine::ads::AdSdk ads(adSettings);

    ReplayRecorder recorder;
    std::optional<ReplayPlayer> player;
    std::optional<BestRunKeeper> keeper;
    if (recording) {
        std::string message;
        if (!recorder.Open(recordPath, ReplaySetup::HeaderFor(options_, seed, adSettings, store), message)) {
            engine::Log::Say("%s", message.c_str());
            if (!options_.recordPath.empty()) {
                engine::SettingsStore::SetCurrent(nullptr);
                return 1;
            }
            engine::Log::Say("this session keeps no replays");
            recording = false;
        }
    }
    if (recording) {
        engine::ReplayTap::SetCurrent(&recorder);
        if (keepRuns) keeper.emplace(recorder, replaysFolder);
    }
    if (replaying) engine::ReplayTap::SetCurrent(&player.emplace(replay));

    RunReport report;
    report.SetInt("seed", static_cast<int64_t>(seed));

    bool viewerQuit = false;
    int status = replaying           ? PlayReplay(report, seed, replay, *player, viewerQuit)
                 : options_.headless ? RunHeadless(report, seed)
                                     : WindowedRun::Run(options_, report, stopRequested, seed);

    const uint64_t digest = [&] {
        const std::string text = report.ToStringWithoutTiming();
        return ReplayFile::Digest(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }();
    engine::ReplayTap::SetCurrent(nullptr);
    if (recording) {
        std::string message;
        if (!recorder.Finish(digest, message)) {
            engine::Log::Say("%s", message.c_str());
            if (status == 0) status = 1;
        }
    }
    if (replaying && !viewerQuit && !stopRequested) {
        std::string why;
        if (player->Finish(why) && replay.reportDigest() != 0 && replay.reportDigest() != digest)
            why = "the report differs from the recorded one";
        if (!why.empty()) {
            engine::Log::Say("the replay %s went out of step (%s)", options_.replayPath.c_str(), why.c_str());
            if (status == 0) status = kReplayOutOfStep;
        }
    }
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
            engine::Log::Say("%s", error.c_str());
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
            engine::Log::Say("%s; starting without the check for a second copy", why.c_str());
            return true;
        case engine::InstanceLock::Outcome::Busy:
            break;
    }
    const std::string line = "another copy of Tindrel is running on the data folder " + folder +
                             "; close it first, or give this one its own folder with --data-dir";
    engine::Log::Say("%s", line.c_str());
    if (!options_.headless && !options_.offscreen) engine::Application::ShowErrorBox("Tindrel", line);
    return false;
}

int GameApp::PlayLoaded(engine::Engine& engine, RunReport& report, uint64_t seed,
                        const volatile std::sig_atomic_t& stop, const std::function<void()>& afterStep) {
    const std::string scene = engine.activeScene().name();
    report.SetString("scene", scene);
    report.SetNumber("fixedDt", options_.fixedDt);
    // A run of "Ingame" plays its runs; anywhere else the pilot plays the whole game through the menus.
    if (scene == "Ingame" || options_.autoplay) {
        std::string summary;
        report.SetInt("frames", GameRunLoop::Play(engine, options_, seed, report, stop,
                                                  options_.summary ? &summary : nullptr, afterStep));
        std::fputs(summary.c_str(), stdout);
        return 0;
    }
    int frames = 0;
    while (!stop && (!options_.frames || frames < *options_.frames)) {
        engine.Step(options_.fixedDt);
        if (afterStep) afterStep();
        ++frames;
    }
    report.SetInt("frames", frames);
    return 0;
}

int GameApp::RunHeadless(RunReport& report, uint64_t seed) {
    engine::Engine engine;
    GameSystems systems(engine, false);
    systems.AwaitNetworkAnswers();
    RegisterScenes(IngameSettings(options_));
    if (!engine.LoadSceneImmediate(StartScene(options_))) return 2;
    return PlayLoaded(engine, report, seed, stopRequested, {});
}

int GameApp::PlayRecorded(engine::Engine& engine, RunReport& report, uint64_t seed,
                          const ReplayHeader& header, ReplayPlayer& player,
                          const volatile std::sig_atomic_t& stop, const std::function<void()>& afterStep) {
    if (header.loop != ReplayHeader::Loop::Window) return PlayLoaded(engine, report, seed, stop, afterStep);
    // A window's session: its frames as they came, each with its recorded time.
    int frames = 0;
    while (!stop && !player.finishedFrames()) {
        engine.Step(0);
        if (afterStep) afterStep();
        ++frames;
    }
    WindowedRun::Close(engine, report, StartScene(options_), header.offscreen ? "offscreen" : "window",
                       frames);
    return 0;
}

int GameApp::PlayReplay(RunReport& report, uint64_t seed, const ReplayFile& replay, ReplayPlayer& player,
                        bool& viewerQuit) {
    const ReplayHeader& header = replay.header();
    if (options_.headless) {
        engine::Engine engine;
        GameSystems systems(engine, false);
        RegisterScenes(IngameSettings(options_));
        if (!engine.LoadSceneImmediate(StartScene(options_))) return 2;
        return PlayRecorded(engine, report, seed, header, player, stopRequested, {});
    }
    WindowedRun::Replay shown;
    // The size it was recorded at, so the screens are laid out as they were.
    shown.width = engine::Screen::width();
    shown.height = engine::Screen::height();
    shown.play = [&](engine::Engine& engine, engine::Window& window, engine::EngineSystem& renderer) {
        ReplayViewer viewer(engine, window, renderer, options_.framesDir, stopRequested,
                            static_cast<int>(replay.watchFrom()));
        int status =
            PlayRecorded(engine, report, seed, header, player, stopRequested, [&] { viewer.AfterStep(); });
        viewerQuit = viewer.quit();
        if (viewer.writeFailed() && status == 0) status = 1;
        return status;
    };
    return WindowedRun::Run(options_, report, stopRequested, seed, &shown);
}

}  // namespace Tindrel
