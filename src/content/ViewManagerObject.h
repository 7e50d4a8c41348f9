#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace Tindrel {

// The view manager as every scene authors it: a screen-space canvas carrying the manager, its one
// authored child (the backdrop layer under all views) and the templates of the screens built so far.
// In every scene after the first it destroys itself, and the first one's views carry on.
engine::SceneObject* AddViewManager(engine::Scene& scene);

}  // namespace Tindrel
