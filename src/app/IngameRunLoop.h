#pragma once

#include <csignal>

#include "src/app/LaunchOptions.h"

namespace engine {
class Engine;
}  // namespace engine

namespace Tindrel {

class RunReport;

// Headless runs of the "Ingame" scene. A run ends in the frame its state reaches game over or a
// completed level; the next run loads the scene afresh. The report gets "runs" (per run: level,
// outcome, frames, platformsPlaced, coinsCollected) and "pools" (the peak size of every pool).
class IngameRunLoop {
public:
    // A run still going after this many frames is given up as "unfinished".
    static constexpr int kMaxRunFrames = 60 * 60 * 10;

    // Plays options.runs runs (fewer when --frames or a stop signal cuts them short); answers the
    // number of frames stepped.
    static int Play(engine::Engine& engine, const LaunchOptions& options, RunReport& report,
                    const volatile std::sig_atomic_t& stop);
};

}  // namespace Tindrel
