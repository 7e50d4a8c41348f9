#pragma once

#include <cstdint>
#include <string>

#include "engine/ads/AdSettings.h"
#include "src/app/LaunchOptions.h"
#include "src/app/ReplayHeader.h"

namespace engine {
class SettingsStore;
}

namespace Tindrel {

// Between the launch options and a replay's header: what a recording keeps of the launch, and the
// launch a replay asks for.
class ReplaySetup {
public:
    ReplaySetup() = delete;

    // The header of a session about to be recorded with these options, seed, network and store.
    static ReplayHeader HeaderFor(const LaunchOptions& options, uint64_t seed,
                                  const engine::ads::AdSettings& ads, const engine::SettingsStore& store);
    // The options of the recorded session over the viewer's (how it is shown, where the report goes).
    static void Apply(const ReplayHeader& header, LaunchOptions& options);
    // The recorded advertising network.
    static engine::ads::AdSettings AdSettingsOf(const ReplayHeader& header);
    // Puts the recorded progress into a fresh store.
    static void Restore(const ReplayHeader& header, engine::SettingsStore& store);
};

}  // namespace Tindrel
