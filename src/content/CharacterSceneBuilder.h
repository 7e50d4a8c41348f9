#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace Tindrel {

// The "Character" scene, the showroom: the service hub (when none lives yet) and the view manager,
// the stage (light, camera, the endless floor "Platform"), the confetti around the tank's spot and
// the "CharacterManager", which clones the roster at the origin and shows the character screen.
class CharacterSceneBuilder {
public:
    CharacterSceneBuilder() = delete;

    static void Build(engine::Scene& scene);
};

}  // namespace Tindrel
