#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class MeshCollider;
class Rigidbody;
}  // namespace engine

namespace Tindrel {

// Something on a platform that destroys the tank on contact. It stands still until the tank's shield
// touches it; then it is flung away, once per setup, and no longer counts. Once the driving tank is
// more than 15 units past it, it switches itself off.
class ObstacleController : public engine::Behaviour {
public:
    struct Authored {
        std::string obstacleID = "Forest_Obstacle_0";
        engine::Rigidbody* rigidbody3D = nullptr;
        engine::MeshCollider* meshCollider = nullptr;
        engine::LayerMask shieldLayerMask;
    };

    // The knock: an impulse along up three times and back once, and a tumble about the right axis.
    static constexpr float kForceAmount = 25.f;
    static constexpr float kTorqueAmount = 5.f;
    static constexpr float kEffectHeight = 0.2f;

    explicit ObstacleController(Authored authored);

    const std::string& ObstacleID() const { return authored_.obstacleID; }
    engine::MeshCollider* MeshCollider() const { return authored_.meshCollider; }
    engine::Rigidbody* Rigidbody3D() const { return authored_.rigidbody3D; }

    // A random heading, standing still and solid.
    void OnSetup();

    void Update() override;

private:
    // The shield's touch: sound, effect and the knock.
    void Explode();

    const Authored authored_{};
};

}  // namespace Tindrel
