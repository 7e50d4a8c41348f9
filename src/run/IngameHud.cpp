#include "src/run/IngameHud.h"

#include "src/views/IngameViewController.h"

namespace Tindrel {

engine::SceneObject& IngameHud::HudObject() const { return view->sceneObject(); }

JoystickController* IngameHud::TankJoystick() const { return view->TankJoystick(); }

JoystickController* IngameHud::TurretJoystick() const { return view->TurretJoystick(); }

void IngameHud::OnSetupPlayer(const std::string& charName, int level) {
    view->OnSetupPlayer(charName, level);
}

void IngameHud::UpdateHealth(float currentHealth, float maxHealth) {
    view->UpdateHealth(currentHealth, maxHealth);
}

void IngameHud::UpdateDamage(float currentDamage, float maxDamage) {
    view->UpdateDamage(currentDamage, maxDamage);
}

void IngameHud::UpdateRange(float currentRange, float maxRange) { view->UpdateRange(currentRange, maxRange); }

void IngameHud::UpdateAccuracy(float currentAccuracy, float maxAccuracy) {
    view->UpdateAccuracy(currentAccuracy, maxAccuracy);
}

void IngameHud::UpdateFireRate(int bulletPerMinute) { view->UpdateFireRate(bulletPerMinute); }

void IngameHud::UpdateMagnetModeActiveTime(float maxActiveTime, float currentActiveTime) {
    view->UpdateMagnetModeActiveTime(maxActiveTime, currentActiveTime);
}

void IngameHud::DisableMagnetModePanel() { view->DisableMagnetModePanel(); }

void IngameHud::UpdateShieldModeActiveTime(float maxActiveTime, float currentActiveTime) {
    view->UpdateShieldModeActiveTime(maxActiveTime, currentActiveTime);
}

void IngameHud::DisableShieldModePanel() { view->DisableShieldModePanel(); }

}  // namespace Tindrel
