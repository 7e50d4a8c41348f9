#pragma once

#include "engine/math/Vector.h"
#include "src/model/BoosterType.h"
#include "src/model/PlayerState.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Tindrel {

// What the track asks of the player's tank: where it is and whether it drives, and what a pick-up,
// a booster or a ram does to it. The tank implements it and installs itself in WorldServices.
class TrackTank {
public:
    virtual engine::Transform& TankTransform() const = 0;
    virtual Tindrel::PlayerState PlayerState() const = 0;
    // One unit above the tank's origin: what the towers aim at.
    virtual engine::Vector3 CenterPosition() const = 0;
    virtual bool IsActiveMagnetMode() const = 0;
    virtual void OnTakeDamage(float amount) = 0;
    virtual void HandleCollectBooster(BoosterType boosterType, float amount) = 0;
    virtual void ActiveMagnetMode() = 0;
    virtual void ActiveShieldMode() = 0;

protected:
    ~TrackTank() = default;
};

}  // namespace Tindrel
