#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace Tindrel {

// The "Home" scene, where the game starts: the service hub (when none lives yet), the view manager,
// the forest's light, the showcase tank ("ShowcaseTank", dressed as the selected character) on the
// endless floor with the camera on it, and the home manager, which shows the home view.
void BuildHomeScene(engine::Scene& scene);

}  // namespace Tindrel
