#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace Tindrel {

// The pause menu as every scene authors it: its own screen canvas above the views (below a
// full-screen advertisement), with the pause panel and the quit question, both hidden. In every scene
// after the first it destroys itself, and the first one carries on.
engine::SceneObject* AddPauseMenu(engine::Scene& scene);

}  // namespace Tindrel
