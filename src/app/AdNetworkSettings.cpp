#include "src/app/AdNetworkSettings.h"

#include "engine/platform/Folders.h"

namespace Tindrel {

engine::ads::AdSettings AdNetworkSettings::For(const LaunchOptions& options, uint64_t seed) {
    engine::ads::AdSettings settings;
    settings.seed = seed;
    settings.deterministicClock = options.headless || options.offscreen;
    engine::ads::AdSettings::LoadFile(
        engine::Folders::Join(engine::Folders::DataFolder(), engine::ads::AdSettings::kFileName), settings);
    if (options.adFill) settings.fillRate = *options.adFill;
    if (options.adLatency) settings.latency = *options.adLatency;
    if (options.adWatch) settings.watchSeconds = *options.adWatch;
    if (options.adShowFail) settings.showFailRate = *options.adShowFail;
    if (options.adInitDelay) settings.initDelay = *options.adInitDelay;
    return settings;
}

}  // namespace Tindrel
