#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace Tindrel {

// The "Loading" scene: the view manager and the loading manager, which shows the loading view and
// loads LoadingManager::targetScene behind it.
void BuildLoadingScene(engine::Scene& scene);

}  // namespace Tindrel
