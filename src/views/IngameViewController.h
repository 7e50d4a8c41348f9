#pragma once

#include <memory>
#include <string>

#include "src/views/BaseViewController.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace Tindrel {

class JoystickController;

// The in-game HUD: the two joysticks the tank reads every frame, the character's icon and level,
// the health bar, the four statistics, the magnet and shield timers, and the tutorial panel whose
// close button starts the first run. It computes nothing: the tank pushes every value in.
class IngameViewController : public BaseViewController {
public:
    // References into the view's own template.
    struct Authored {
        engine::RectTransform* tutorialPanelTrans = nullptr;
        engine::RectTransform* magnetModePanelTrans = nullptr;
        engine::RectTransform* shieldModePanelTrans = nullptr;
        engine::Image* magnetModeSlider = nullptr;
        engine::Image* shieldModeSlider = nullptr;
        engine::Image* healthSlider = nullptr;
        engine::Image* iconImage = nullptr;
        engine::Text* playerLevelText = nullptr;
        engine::Text* damageText = nullptr;
        engine::Text* rangeText = nullptr;
        engine::Text* accuracyText = nullptr;
        engine::Text* fireRateText = nullptr;
        JoystickController* tankJoystick = nullptr;
        JoystickController* turretJoystick = nullptr;
        // The game's level this run plays and the coins it has collected so far, so a player knows
        // where he is; the tank's own level is playerLevelText.
        engine::Text* gameLevelText = nullptr;
        engine::Text* runCoinsText = nullptr;
    };

    static constexpr std::string_view kIconFolder = "CharacterIcons/";

    explicit IngameViewController(const Authored& authored);

    JoystickController* TankJoystick() const { return authored_.tankJoystick; }
    JoystickController* TurretJoystick() const { return authored_.turretJoystick; }

    // The tutorial panel until its close button was pressed once; fresh runs hide the mode panels
    // with full bars, a revived run leaves them as the last close left them.
    void OnShow() override;
    void OnClose() override;
    // Keeps the game level and the run's coins current.
    void Update() override;

    void OnSetupPlayer(const std::string& charName, int level);
    void UpdateHealth(float currentHealth, float maxHealth);
    void UpdateDamage(float currentDamage, float maxDamage);
    void UpdateRange(float currentRange, float maxRange);
    void UpdateAccuracy(float currentAccuracy, float maxAccuracy);
    void UpdateFireRate(int bulletPerMinute);
    // The mode timers take the maximum first.
    void UpdateMagnetModeActiveTime(float maxActiveTime, float currentActiveTime);
    void DisableMagnetModePanel();
    void UpdateShieldModeActiveTime(float maxActiveTime, float currentActiveTime);
    void DisableShieldModePanel();

    // Stores the tutorial as seen, hides it and starts the run.
    void OnClickCloseTutorialButton();
    // Steering is done with the joysticks only.
    void OnClickSteeringLeftButton() {}
    void OnClickSteeringRightButton() {}

    // A float as the screens show one: the general form of up to 7 significant digits (12.5, 30),
    // as short as reads back as this float or its neighbour (1.5f + 0.6f * 14 shows 9.9).
    static std::string FloatText(float value);
    // "current/max" in that form: 12.5 of 20 is "12.5/20".
    static std::string StatText(float current, float max);
    // Seconds per shot rounded to two decimals (halves to even), then "/S": 90 a minute is "0.67/S".
    static std::string FireRateText(int bulletPerMinute);
    // The icon of a character, found by its resource name among the roster's characters; null when
    // there is none.
    static std::shared_ptr<const engine::Sprite> LoadIcon(const std::string& path);

private:
    // Shows a mode panel (when hidden) with its bar at the fraction left.
    static void ShowModeTime(engine::RectTransform* panel, engine::Image* slider, float maxActiveTime,
                             float currentActiveTime);
    // Hides a mode panel and refills its bar.
    static void HideMode(engine::RectTransform* panel, engine::Image* slider);

    const Authored authored_{};
    // What the two texts show, so they are rewritten only when it changes.
    int shownGameLevel = -1;
    int shownRunCoins = -1;
};

}  // namespace Tindrel
