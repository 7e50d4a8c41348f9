#pragma once

namespace Tindrel {

// What the command line asks of the "Ingame" scene.
struct IngameSceneSettings {
    // When not 0, the run plays this level and saves nothing (the run manager's testingLevel).
    int testingLevel = 0;
    // A built-in pilot plays the run.
    bool autoplay = false;
    // The first run of the session: its pools grow to what the busiest level needs.
    bool prewarmForSession = false;
};

}  // namespace Tindrel
