#pragma once

namespace engine {
class Scene;
}

namespace Tindrel {

// A small lit scene that shows what the renderer does: flat-shaded shapes on a ground strip running
// into the fog, the sun's shadows, a particle fountain and an orbiting trail, seen from the game's
// camera rig. For looking at the renderer (--scene RenderTest) and for screenshots.
class RenderTestSceneBuilder {
public:
    static void Build(engine::Scene& scene);
};

}  // namespace Tindrel
