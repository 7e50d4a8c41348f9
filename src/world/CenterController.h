#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Tindrel {

// A marker that a scene may bind: it tells whether a point lies near its centre line, and can swell
// and fade out. Nothing in the game calls it on its own.
class CenterController : public engine::Behaviour {
public:
    struct Authored {
        engine::MeshRenderer* meshRenderer = nullptr;
        std::shared_ptr<engine::Material> centerMaterial;
        std::shared_ptr<engine::Material> fadeMaterial;
    };

    static constexpr float kFadeTime = 0.3f;

    explicit CenterController(Authored authored);

    // Within distance 1 of both points half a unit ahead of and behind the centre.
    bool IsInside(const engine::Vector3& pos) const;
    void ScaleAndFadeOut();

    void OnDisable() override;

    void ReserveRoutines(engine::RoutineReserve& reserve) override;

private:
    engine::Routine CRScaleAndFadeOut();

    const Authored authored_{};
};

}  // namespace Tindrel
