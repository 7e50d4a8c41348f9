#pragma once

#include <csignal>
#include <cstdint>
#include <functional>

#include "src/app/LaunchOptions.h"

namespace engine {
class Engine;
class InstanceLock;
}  // namespace engine

namespace Tindrel {

class ReplayFile;
class ReplayPlayer;
class RunReport;
struct ReplayHeader;

// Sets up the engine, the settings store and the first scene, runs the frames, writes the report;
// records the session (--record) or plays a recorded one back (--replay).
class GameApp {
public:
    // The exit status of a session that played to its end with changes its settings store could not
    // save (a full disk, a read-only folder, ...).
    static constexpr int kUnsavedStatus = 3;
    // Exit statuses of a replay that cannot be played: refused before it started (cut short,
    // damaged, another format or another build), or gone out of step while it played.
    static constexpr int kReplayRefused = 4;
    static constexpr int kReplayOutOfStep = 5;

    explicit GameApp(LaunchOptions options) : options_(std::move(options)) {}
    // The process exit status.
    int Run();

private:
    int RunHeadless(RunReport& report, uint64_t seed);
    // The frames of a headless session once its first scene is loaded; `afterStep` runs after each.
    int PlayLoaded(engine::Engine& engine, RunReport& report, uint64_t seed,
                   const volatile std::sig_atomic_t& stop, const std::function<void()>& afterStep);
    int PlayReplay(RunReport& report, uint64_t seed, const ReplayFile& replay, ReplayPlayer& player,
                   bool& viewerQuit);
    // A replay's frames as its session ran them: headless play, or a window's frames one by one.
    int PlayRecorded(engine::Engine& engine, RunReport& report, uint64_t seed, const ReplayHeader& header,
                     ReplayPlayer& player, const volatile std::sig_atomic_t& stop,
                     const std::function<void()>& afterStep);
    // Takes the data folder's lock; false, having said why, when another copy holds it.
    bool TakeDataFolder(engine::InstanceLock& lock) const;

    LaunchOptions options_;
};

}  // namespace Tindrel
