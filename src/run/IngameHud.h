#pragma once

#include "src/combat/CombatHud.h"

namespace Tindrel {

class IngameViewController;

// The HUD screen as the fight sees it: each call goes to the screen it was last pointed at.
class IngameHud final : public CombatHud {
public:
    void PointAt(IngameViewController& screen) { view = &screen; }

    engine::SceneObject& HudObject() const override;
    JoystickController* TankJoystick() const override;
    JoystickController* TurretJoystick() const override;
    void OnSetupPlayer(const std::string& charName, int level) override;
    void UpdateHealth(float currentHealth, float maxHealth) override;
    void UpdateDamage(float currentDamage, float maxDamage) override;
    void UpdateRange(float currentRange, float maxRange) override;
    void UpdateAccuracy(float currentAccuracy, float maxAccuracy) override;
    void UpdateFireRate(int bulletPerMinute) override;
    void UpdateMagnetModeActiveTime(float maxActiveTime, float currentActiveTime) override;
    void DisableMagnetModePanel() override;
    void UpdateShieldModeActiveTime(float maxActiveTime, float currentActiveTime) override;
    void DisableShieldModePanel() override;

private:
    IngameViewController* view = nullptr;
};

}  // namespace Tindrel
