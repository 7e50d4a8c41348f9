#pragma once

#include <cstdint>

#include "engine/ads/AdSettings.h"
#include "src/app/LaunchOptions.h"

namespace Tindrel {

// How the advertising network behaves in this launch: the defaults, then ads.json in the data
// folder, then the --ad-* flags. Headless and offscreen runs count the network's delays in game
// time, so a seed repeats exactly; a window counts real time. The network draws from its own
// generator, seeded from the run's seed.
class AdNetworkSettings {
public:
    static engine::ads::AdSettings For(const LaunchOptions& options, uint64_t seed);
};

}  // namespace Tindrel
