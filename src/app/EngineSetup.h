#pragma once

namespace Tindrel {

// What the engine is told about the game before anything else runs: "tindrel" before its lines on
// stderr and as its folder under the user's data and cache folders, where its assets are
// (TINDREL_ASSETS, an install's share/tindrel/assets, the build's source tree, the configured prefix),
// and whether the settings store traces its writes (TINDREL_TRACE_SETTINGS=1, for the tests that kill
// the game mid-write). The game, its tools and its tests call Apply first.
class EngineSetup {
public:
    EngineSetup() = delete;

    static void Apply();
};

}  // namespace Tindrel
