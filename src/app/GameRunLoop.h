#pragma once

#include <csignal>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "src/app/LaunchOptions.h"
#include "src/app/MenuPilot.h"
#include "src/app/UiDriver.h"
#include "src/model/IngameState.h"
#include "src/model/StateEvent.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Tindrel {

class RunReport;

// Unattended headless play. Started in "Ingame", it plays the runs of that scene back to back, each a
// fresh load, the AutoPilot driving (no menus). Started anywhere else, it plays the whole game: the
// MenuPilot uses the screens from home through loading, revive, the end screen and the character
// screen, and the AutoPilot drives each run. A run ends in the frame its state reaches game over or
// a completed level; the loop ends once the last run's end screen is settled (its coins claimed).
//
// The report gets "runs" (per run: level, outcome, frames, platformsPlaced, coinsCollected,
// shotsFired, enemiesDestroyed, towersDestroyed, damageTaken, boostersCollected, itemsCollected,
// coinsClaimed, adsShown and rewardsGranted, the last two counted from the run's start to the next
// run's), "pools" (the peak size of every pool), "stored" (the stored level, coins and characters at
// the end) and, with the menus, "pilot" (what the pilot did, which accounts for the purse).
class GameRunLoop {
public:
    // A run still going after this many frames is given up as "unfinished", and so is a pilot stuck
    // this long between runs; the loop stops there.
    static constexpr int kMaxRunFrames = 60 * 60 * 10;
    // The menu pilot's pointer, apart from the AutoPilot's fingers.
    static constexpr int kPilotPointer = 43;

    // One run as the report shows it.
    struct RunRecord {
        int level = 0;
        const char* outcome = "unfinished";
        int frames = 0;
        int platformsPlaced = 0;
        int coinsCollected = 0;
        int shotsFired = 0;
        int enemiesDestroyed = 0;
        int towersDestroyed = 0;
        float damageTaken = 0.f;
        int boostersCollected = 0;
        int itemsCollected = 0;
        int coinsClaimed = 0;
        int adsShown = 0;
        int rewardsGranted = 0;

        std::string Json() const;
    };

    // Plays options.runs runs (fewer when --frames or a stop signal cuts them short), the pilot
    // drawing from its own dice seeded with `seed`, and writes the report's members; answers the
    // number of frames stepped.
    // With `summary`, also what a person reads about the runs: one line per run and the purse.
    // `afterStep`, when set, runs after every frame (a replay's viewer shows it).
    static int Play(engine::Engine& engine, const LaunchOptions& options, uint64_t seed, RunReport& report,
                    const volatile std::sig_atomic_t& stop, std::string* summary = nullptr,
                    std::function<void()> afterStep = {});

    GameRunLoop(engine::Engine& engine, const LaunchOptions& options, uint64_t seed,
                const volatile std::sig_atomic_t& stop, std::function<void()> afterStep = {});
    GameRunLoop(const GameRunLoop&) = delete;
    GameRunLoop& operator=(const GameRunLoop&) = delete;
    ~GameRunLoop();

    void Run();
    void Write(RunReport& report) const;
    std::string Summary() const;
    int Frames() const { return total_; }

private:
    // The advertising counters, which run for the whole launch; zero without an advertising service.
    struct AdCounts {
        int shown = 0;
        int granted = 0;
        static AdCounts Now();
    };

    bool OutOfFrames() const;
    bool Stuck() const;
    // One frame, watching for runs to start and end.
    void StepFrame();
    void BeginRun();
    void EndRun(bool hasEnded);
    // The run's record takes what happened after its end: the claim and the advertisements.
    void CloseRun();
    void RunDirect();
    void RunWithMenus();

    engine::Engine& engine_;
    const LaunchOptions& options_;
    uint64_t seed_;
    const volatile std::sig_atomic_t& stop_;
    std::function<void()> afterStep_;
    bool direct_;
    std::string lastSceneName_;
    UiDriver driver_;
    MenuPilot pilot_;
    StateEvent<IngameState>::Handle handle_ = 0;
    IngameState ended_ = IngameState::Ingame_Playing;
    bool endedNow_ = false;
    bool inRun_ = false;
    bool recordOpen_ = false;
    int runFrames_ = 0;
    int total_ = 0;
    int sinceProgress_ = 0;
    AdCounts adsAtStart_;
    std::vector<RunRecord> records_;
    std::map<std::string, size_t> peaks_;
};

}  // namespace Tindrel
