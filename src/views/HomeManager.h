#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Tindrel {

// The manager of the "Home" scene: it makes sure a level is stored before any screen reads it,
// shows the home view, dresses the showcase tank as the selected character, fires its muzzle twice a
// second and scrolls the floor under it.
class HomeManager : public engine::Behaviour {
public:
    struct Authored {
        engine::MeshFilter* headMeshFilter = nullptr;
        engine::MeshFilter* bodyMeshFilter = nullptr;
        engine::MeshRenderer* headMeshRenderer = nullptr;
        engine::MeshRenderer* bodyMeshRenderer = nullptr;
        engine::ParticleSystem* muzzleEffect = nullptr;
        engine::Transform* platformTrans = nullptr;
    };

    static constexpr int kTargetFrameRate = 60;
    static constexpr float kMuzzleInterval = 0.5f;

    explicit HomeManager(const Authored& authored);

    // Stores level 1 where no level is stored.
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Takes the look of the selected character (clamped to the roster, so a damaged store still
    // shows a tank).
    void DressShowcaseTank();
    engine::Routine CRPlayMuzzleEffect();

    const Authored authored_{};
};

}  // namespace Tindrel
