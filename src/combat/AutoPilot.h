#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "src/combat/PilotDice.h"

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
// none. Pick-ups ahead draw it when a heading that reaches one is clear with room to spare.
//
// Given dice (SetSlipSeed) it plays like a person of middling skill: on each platform it reaches,
// with a small chance that grows with the level, it slips once: either it reacts late to the next
// thing in its way (the stick stays as it was until the obstacle is close, so the dodge comes late
// or not at all), or a little later it drifts off toward the nearer wall for a second or two. It
// draws only from those dice, never the game's random source, so the game's draws stay the same for
// a seed whatever the pilot does; without dice it never slips.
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
        // What a heading whose path passes right over a pick-up is worth, in degrees turned, less
        // the further it passes, down to nothing at the tank's half width plus this reach; only a
        // heading clear with the side margin all along gets it.
        float pickUpReward = 60.f;
        float pickUpReach = 0.5f;
        // The chance of a slip on each platform reached: base plus per level, at most the cap.
        float slipChance = 0.05f;
        float slipChancePerLevel = 0.005f;
        float maxSlipChance = 0.15f;
        // Share of slips that drift rather than dodge late.
        float driftShare = 0.5f;
        // A late dodge: the stick stays as it was until the obstacle is this close (units), or at
        // most this many seconds.
        float minReactDistance = 0.f;
        float maxReactDistance = 0.8f;
        float maxLateDodgeTime = 4.f;
        // A drift: it starts up to maxSlipDelay seconds after the platform is reached and holds
        // the heading for a while (seconds).
        float maxSlipDelay = 2.f;
        float minDriftTime = 1.f;
        float maxDriftTime = 3.f;
        float driftHeading = 40.f;
    };

    // The object name of the tutorial's close button in the HUD.
    static constexpr std::string_view kCloseTutorialButton = "CloseTutorialButton";

    AutoPilot() : AutoPilot(Authored{}) {}
    explicit AutoPilot(const Authored& authored) : authored_(authored) {}

    // The heading the pilot wants, in degrees from +z toward +x; what it last chose.
    float DesiredHeading() const { return desiredHeading; }
    // Its slips from now on come from dice with this seed.
    void SetSlipSeed(uint64_t seed) { dice.emplace(seed); }
    // Slips begun so far, for tests.
    int SlipCount() const { return slipCount; }

    void Update() override;
    void OnDisable() override;

private:
    void CloseTutorial();
    void Drive(const PlayerController& tank, const JoystickController& stick);
    // Rolls for a slip on each new platform and runs the slip's clock; answers whether one is on.
    bool Slipping(const PlayerController& tank);
    // How far the tank's box gets straight on the way it faces before it meets what would wreck it
    // (an obstacle or a wall; enemies it can shoot).
    float ClearAhead(const PlayerController& tank) const;
    // The pick-ups on the ground ahead within the look-ahead, into pickUps.
    void FindPickUps(const PlayerController& tank);
    // The heading to take now, from sweeps of the tank's box.
    float ChooseHeading(const PlayerController& tank) const;
    // How far the tank's box (tight) and the box with the side margin (wide) get along the path
    // toward a heading before they meet an obstacle or a wall, up to lookAhead, and how well the
    // path takes in the pick-ups: for each, 1 passing right over it down to 0 at the edge of reach.
    struct Clearance {
        float tight;
        float wide;
        float pickUps;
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

    const Authored authored_{};
    float desiredHeading = 0.f;
    int tutorialFrames = 0;
    bool tapping = false;
    bool holding = false;
    engine::Vector2 tapPosition{0.f};
    engine::Vector2 heldPosition{0.f};
    bool aiming = false;
    engine::Vector2 aimPosition{0.f};

    static constexpr size_t kMaxPickUps = 16;
    std::array<engine::Vector3, kMaxPickUps> pickUps{};
    size_t pickUpCount = 0;

    std::optional<PilotDice> dice;
    // A slip is drawn (armed), then on, then over.
    enum class Slip { None, Armed, On };
    Slip slip = Slip::None;
    // The platform last rolled for; a drift waits slipDelay seconds, and a slip lasts at most
    // slipLeft; a late dodge ends once the obstacle is within reactDistance.
    int rolledPlatform = -1;
    float slipDelay = 0.f;
    float slipLeft = 0.f;
    float reactDistance = 0.f;
    // The heading a drift holds; 0 for looking away.
    float slipDrift = 0.f;
    int slipCount = 0;
};

}  // namespace Tindrel
