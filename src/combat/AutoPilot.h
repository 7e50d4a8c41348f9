#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace Tindrel {

class JoystickController;
class PlayerController;

// A built-in player for unattended runs. It uses the screen as a person does, with pointers: it
// presses the tutorial's close button, then holds the hull joystick and steers around obstacles
// and walls. For each of a fan of headings it follows the path the tank would take with the stick
// pushed that way (the hull turns gradually, so the path bends), sweeps the tank's box along it,
// and takes the heading that is clear furthest while turning least, keeping to the side it chose
// before; enemy tanks and towers are steered around like obstacles. With its other thumb it holds
// the turret stick toward the nearest enemy or tower ahead within range, and lets go when there is
// none. It draws no random numbers, so a run depends only on the game's seed.
class AutoPilot : public engine::Behaviour {
public:
    struct Authored {
        // How far along its path a heading is looked at, in units.
        float lookAhead = 20.f;
        // Added to the tank's half width on each side for a second sweep, so it prefers to pass
        // with room but still finds gaps only a little wider than itself.
        float sideMargin = 0.55f;
        // Headings tried, each side of straight ahead, in degrees.
        float maxHeading = 60.f;
        float headingStep = 7.5f;
        // The path toward a heading is swept in this many straight pieces.
        int pathSegments = 4;
        // Past this distance from the centre line, headings that lead further out are avoided.
        float keepInside = 8.f;
        // The pointer ids the pilot's fingers use (away from the mouse's and the first fingers').
        int steeringPointer = 40;
        int tapPointer = 41;
        int aimingPointer = 42;
        // Frames the pilot looks at the tutorial before it closes it.
        int readingFrames = 30;
    };

    // The object name of the tutorial's close button in the HUD.
    static constexpr std::string_view kCloseTutorialButton = "CloseTutorialButton";

    AutoPilot() : AutoPilot(Authored{}) {}
    explicit AutoPilot(const Authored& authored) : authored(authored) {}

    // The heading the pilot wants, in degrees from +z toward +x; what it last chose.
    float DesiredHeading() const { return desiredHeading; }

    void Update() override;
    void OnDisable() override;

private:
    void CloseTutorial();
    void Drive(const PlayerController& tank, const JoystickController& stick);
    // The heading to take now, from sweeps of the tank's box.
    float ChooseHeading(const PlayerController& tank) const;
    // How far the tank's box (tight) and the box with the side margin (wide) get along the path
    // toward a heading before they meet an obstacle or a wall, up to lookAhead.
    struct Clearance {
        float tight;
        float wide;
    };
    Clearance ClearDistance(const PlayerController& tank, float headingDegrees) const;
    // Holds the joystick toward a heading; a heading of 0 lets go, which straightens fastest.
    void HoldStick(const JoystickController& stick, float headingDegrees);
    void LetGo();
    // Holds the turret stick toward the nearest target ahead in range, or lets go of it.
    void Aim(const PlayerController& tank, const JoystickController& turretStick);
    void LetGoOfTurret();
    // The point of a stick's base a direction (x, z on the ground) pushes toward.
    static engine::Vector2 StickPoint(const JoystickController& stick, engine::Vector2 direction);
    static engine::Button* FindActiveButton(engine::SceneObject& root, std::string_view name);

    Authored authored;
    float desiredHeading = 0.f;
    int tutorialFrames = 0;
    bool tapping = false;
    bool holding = false;
    engine::Vector2 tapPosition{0.f};
    engine::Vector2 heldPosition{0.f};
    bool aiming = false;
    engine::Vector2 aimPosition{0.f};
};

}  // namespace Tindrel
