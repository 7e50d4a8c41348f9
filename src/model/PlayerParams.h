#pragma once

namespace Tindrel {

// The tank's movement for one run. Both are drawn as integers and kept as reals, so they are always
// whole numbers.
class PlayerParams {
public:
    // Cruising speed the tank accelerates to, units per second.
    float PlayerMovementSpeed() const { return playerMovementSpeed; }
    float PlayerSteeringSpeed() const { return playerSteeringSpeed; }

    void SetPlayerMovementSpeed(float value) { playerMovementSpeed = value; }
    void SetPlayerSteeringSpeed(float value) { playerSteeringSpeed = value; }

private:
    float playerMovementSpeed = 0.f;
    float playerSteeringSpeed = 0.f;
};

}  // namespace Tindrel
