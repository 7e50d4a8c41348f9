#pragma once

#include <cstdint>

#include "src/app/LaunchOptions.h"

namespace Tindrel {

// A headless launch straight into the "Ingame" scene with the pilot driving `runs` runs of `level`.
inline LaunchOptions DirectPilotRuns(uint64_t seed, int runs = 1, int level = 1) {
    LaunchOptions options;
    options.headless = true;
    options.scene = "Ingame";
    options.level = level;
    options.autoplay = true;
    options.seed = seed;
    options.runs = runs;
    return options;
}

}  // namespace Tindrel
