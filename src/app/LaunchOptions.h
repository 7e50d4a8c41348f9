#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/SceneLoader.h"
#include "src/content/IngameSceneSettings.h"

namespace Tindrel {

// What the command line asked for.
struct LaunchOptions {
    bool help = false;
    bool headless = false;
    bool offscreen = false;
    float fixedDt = 1.f / 60.f;
    std::optional<int> frames;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string reportPath;
    std::string screenshotPath;
    std::string scene;
    // The "Ingame" scene: play this level every run (nothing saved), let the pilot drive, and in a
    // headless run play this many runs, one after another.
    std::optional<int> level;
    bool autoplay = false;
    int runs = 1;
    // The advertising network, over its settings file: fill rate and show-failure chance (0..1),
    // load latency, watch length and initialisation delay (seconds).
    std::optional<double> adFill, adShowFail, adLatency, adWatch, adInitDelay;
    // Seconds added to the local clock (try tomorrow's daily reward today).
    double clockOffset = 0;
    // Print the scheduled notifications and exit.
    bool listNotifications = false;
    // Write the leaderboard configuration file when it is missing, print its path and exit.
    bool writeConfig = false;
    // A headless run prints what its runs did at the end.
    bool summary = false;
    // Window or offscreen size in pixels (--size WxH); 0 keeps the default.
    int width = 0;
    int height = 0;
    // Draw as fast as frames come, past the scene's target frame rate (render benchmarks).
    bool uncapped = false;
    // Record a replay of the session to this file.
    std::string recordPath;
    // Play this replay back instead of playing.
    std::string replayPath;
    // A replay shown offscreen or in a window: every frame as a numbered PNG in this folder.
    std::string framesDir;
};

// The scene a launch starts in: the one asked for, else "Home" once the game has it, else a run.
inline std::string StartScene(const LaunchOptions& o) {
    if (!o.scene.empty()) return o.scene;
    return engine::SceneLoader::Exists("Home") ? "Home" : "Ingame";
}

// How the "Ingame" scene is built for these options.
inline IngameSceneSettings IngameSettings(const LaunchOptions& o) {
    return IngameSceneSettings{o.level.value_or(0), o.autoplay};
}

}  // namespace Tindrel
