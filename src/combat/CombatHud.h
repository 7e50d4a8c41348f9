#pragma once

#include <string>

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tindrel {

class JoystickController;

// What the tank and the pilot ask of the run's HUD: the two joysticks they read, and the values,
// countdowns and panels the tank shows. The run installs it in CombatServices.
class CombatHud {
public:
    // The HUD's own object: the pilot looks in it for the tutorial's close button.
    virtual engine::SceneObject& HudObject() const = 0;
    virtual JoystickController* TankJoystick() const = 0;
    virtual JoystickController* TurretJoystick() const = 0;

    virtual void OnSetupPlayer(const std::string& charName, int level) = 0;
    virtual void UpdateHealth(float currentHealth, float maxHealth) = 0;
    virtual void UpdateDamage(float currentDamage, float maxDamage) = 0;
    virtual void UpdateRange(float currentRange, float maxRange) = 0;
    virtual void UpdateAccuracy(float currentAccuracy, float maxAccuracy) = 0;
    virtual void UpdateFireRate(int bulletPerMinute) = 0;
    virtual void UpdateMagnetModeActiveTime(float maxActiveTime, float currentActiveTime) = 0;
    virtual void DisableMagnetModePanel() = 0;
    virtual void UpdateShieldModeActiveTime(float maxActiveTime, float currentActiveTime) = 0;
    virtual void DisableShieldModePanel() = 0;

protected:
    ~CombatHud() = default;
};

}  // namespace Tindrel
