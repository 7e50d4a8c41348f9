#pragma once

#include "src/content/IngameSceneSettings.h"

namespace engine {
class Scene;
}  // namespace engine

namespace Tindrel {

// The "Ingame" scene: the service hub (when none lives yet) and the view manager with the HUD, the
// sun, sky and fog of the run's theme, the pools with every template, the effect manager, the tank
// at the origin, the camera rig behind it, the finish and the run manager with the level list.
class IngameSceneBuilder {
public:
    IngameSceneBuilder() = delete;

    static void Build(engine::Scene& scene, const IngameSceneSettings& settings);
};

}  // namespace Tindrel
