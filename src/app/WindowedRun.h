#pragma once

#include <csignal>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/FrameLoop.h"
#include "src/app/LaunchOptions.h"

namespace engine {
class Engine;
class EngineSystem;
class Window;
}  // namespace engine

namespace Tindrel {

class RunReport;

// The game in a window, or rendered offscreen: window, renderer, input, the frame loop and the
// --screenshot capture of the last frame, and with --autoplay the attract mode: the pilots play
// the whole game on screen until any key, click or touch of the player takes over. Answers the
// process exit status.
class WindowedRun {
public:
    // A replay shown in the window: its size, and what runs its frames in place of the frame loop
    // (and sets the report's members), given the renderer's system, answering the exit status.
    struct Replay {
        int width = 0;
        int height = 0;
        std::function<int(engine::Engine&, engine::Window&, engine::EngineSystem& renderer)> play;
    };

    // The menu pilot draws from dice seeded with `seed`.
    static int Run(const LaunchOptions& options, RunReport& report, const volatile std::sig_atomic_t& stop,
                   uint64_t seed, const Replay* replay = nullptr);
    // How a windowed session ends: as going to the background on a phone (the reminders get
    // scheduled), and the report's scene, video and frames.
    static void Close(engine::Engine& engine, RunReport& report, const std::string& scene,
                      const std::string& video, int frames);

private:
    static int Loop(engine::FrameLoop& frameLoop, const engine::FrameLoop::Options& loop,
                    const LaunchOptions& options, engine::Engine& engine, uint64_t seed);
    // The player pressed something: the pilots stop, and later runs are the player's.
    static void HandBack(engine::Engine& engine, const LaunchOptions& options);
};

}  // namespace Tindrel
