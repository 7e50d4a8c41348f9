#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace Tindrel {

struct TrackTheme;

// Sky, fog, ambient light and the sun ("Directional Light") of a theme, as every 3D scene of the
// game lights itself.
void AddThemeLighting(engine::Scene& scene, const TrackTheme& theme);

}  // namespace Tindrel
