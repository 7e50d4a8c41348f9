#pragma once

#include "engine/core/Template.h"
#include "src/combat/PoolManager.h"
#include "src/model/PlatformType.h"
#include "src/world/FinishPlatformController.h"

namespace Tindrel {

// Every template of the track, made once for the whole program and shared by every scene: making
// them builds all the meshes.
class TrackTemplates {
public:
    TrackTemplates() = delete;

    // The pools as the run of a theme authors them: every theme's platform and obstacles (the first,
    // FOREST, gives the platforms' length), the collectibles, the boosters, and the walls of the run's theme,
    // because the pools draw a wall look from all their wall templates whatever the platform.
    static PoolManager::Authored Pools(PlatformType runTheme);
    static const engine::Template<FinishPlatformController>& Finish();
};

}  // namespace Tindrel
