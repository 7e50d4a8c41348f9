#pragma once

#include <csignal>
#include <cstdint>

#include "engine/platform/FrameLoop.h"
#include "src/app/LaunchOptions.h"

namespace engine {
class Engine;
}  // namespace engine

namespace Tindrel {

class RunReport;

// The game in a window, or rendered offscreen: window, renderer, input, the frame loop and the
// --screenshot capture of the last frame, and with --autoplay the attract mode: the pilots play
// the whole game on screen until any key, click or touch of the player takes over. Answers the
// process exit status.
class WindowedRun {
public:
    // The menu pilot draws from dice seeded with `seed`.
    static int Run(const LaunchOptions& options, RunReport& report, const volatile std::sig_atomic_t& stop,
                   uint64_t seed);

private:
    static int Loop(engine::FrameLoop& frameLoop, const engine::FrameLoop::Options& loop,
                    const LaunchOptions& options, engine::Engine& engine, uint64_t seed);
    // The player pressed something: the pilots stop, and later runs are the player's.
    static void HandBack(engine::Engine& engine, const LaunchOptions& options);
};

}  // namespace Tindrel
