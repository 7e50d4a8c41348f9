#include "src/combat/AutoPilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "src/combat/CombatHud.h"
#include "src/combat/CombatServices.h"
#include "src/combat/JoystickController.h"
#include "src/combat/PlayerController.h"
#include "src/combat/PoolManager.h"

namespace Tindrel {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

// What each unit of a heading's path that is blocked costs, in the currency of degrees turned: for
// the tank's own box (it would crash there), and for the box with the margin (it would pass close).
constexpr float kBlockedCost = 300.f;
constexpr float kCrampedCost = 20.f;
// Turning to the other side than the one chosen last frame: it throws away the turn already made.
constexpr float kSwitchSideCost = 10.f;
// Seconds per step when following a path ahead.
constexpr float kPathStep = 1.f / 30.f;

Vector3 HeadingDirection(float degrees) {
    const float r = degrees * engine::Mathf::Deg2Rad;
    return Vector3(std::sin(r), 0.f, std::cos(r));
}

}  // namespace

void AutoPilot::OnDisable() {
    LetGo();
    LetGoOfTurret();
    // Switched off between the press and the release of a tap (the player took over): lift it.
    if (tapping) {
        Input::PointerUp(authored_.tapPointer, tapPosition);
        tapping = false;
    }
}

void AutoPilot::Update() {
    if (tapping) {
        Input::PointerUp(authored_.tapPointer, tapPosition);
        tapping = false;
        return;
    }
    CloseTutorial();
    const PlayerController* tank = CombatServices::Tank();
    CombatHud* hud = CombatServices::Hud();
    const JoystickController* stick = hud ? hud->TankJoystick() : nullptr;
    if (!tank || !stick || tank->PlayerState() != PlayerState::Player_Living || tank->IsStopControl()) {
        LetGo();
        LetGoOfTurret();
        // A slip ends with the tank's life (or the run).
        slip = Slip::None;
        return;
    }
    Drive(*tank, *stick);
    if (const JoystickController* turretStick = hud->TurretJoystick()) Aim(*tank, *turretStick);
}

void AutoPilot::CloseTutorial() {
    CombatHud* hud = CombatServices::Hud();
    engine::Button* close = hud && hud->HudObject().activeInHierarchy()
                                ? FindActiveButton(hud->HudObject(), kCloseTutorialButton)
                                : nullptr;
    if (!close) {
        tutorialFrames = 0;
        return;
    }
    const auto* rect = close->sceneObject().GetComponent<engine::RectTransform>();
    if (!rect || ++tutorialFrames < authored_.readingFrames) return;
    tutorialFrames = 0;
    tapPosition = rect->ScreenPoint(Vector2(0.5f));
    Input::PointerDown(authored_.tapPointer, tapPosition);
    tapping = true;
}

engine::Button* AutoPilot::FindActiveButton(engine::SceneObject& root, std::string_view name) {
    if (!root.activeInHierarchy()) return nullptr;
    if (root.name() == name)
        if (auto* button = root.GetComponent<engine::Button>(); button && button->IsInteractable())
            return button;
    for (size_t i = 0; i < root.childCount(); ++i)
        if (engine::Button* b = FindActiveButton(*root.GetChild(i), name)) return b;
    return nullptr;
}

void AutoPilot::Drive(const PlayerController& tank, const JoystickController& stick) {
    if (Slipping(tank)) {
        // Drifting pushes off to one side; looking away leaves the stick where it was.
        if (slipDrift != 0.f) HoldStick(stick, desiredHeading = slipDrift);
        return;
    }
    FindPickUps(tank);
    desiredHeading = ChooseHeading(tank);
    HoldStick(stick, desiredHeading);
}

bool AutoPilot::Slipping(const PlayerController& tank) {
    const float platformZSize = CombatServices::PlatformZSize();
    if (!dice || platformZSize <= 0.f) return false;
    // The track runs along +z from the start, one platform after another.
    const int platform = int(std::floor(tank.transform().position().z / platformZSize));
    if (platform != rolledPlatform) {
        rolledPlatform = platform;
        const float chance = std::min(
            authored_.maxSlipChance,
            authored_.slipChance + authored_.slipChancePerLevel * float(CombatServices::CurrentLevel()));
        if (slip == Slip::None && dice->Chance(chance)) {
            slip = Slip::Armed;
            // A drift heads for the nearer wall.
            const float side = tank.transform().position().x < 0.f ? -1.f : 1.f;
            slipDrift = dice->Chance(authored_.driftShare) ? side * authored_.driftHeading : 0.f;
            slipDelay = dice->Range(0.f, authored_.maxSlipDelay);
            slipLeft = slipDrift != 0.f ? dice->Range(authored_.minDriftTime, authored_.maxDriftTime)
                                        : authored_.maxLateDodgeTime;
            reactDistance = dice->Range(authored_.minReactDistance, authored_.maxReactDistance);
        }
    }
    const float dt = engine::Time::deltaTime();
    if (slip == Slip::Armed) {
        // A drift starts after its delay; a late dodge with the first thing in the tank's way.
        const bool starts =
            slipDrift != 0.f ? (slipDelay -= dt) <= 0.f : ClearAhead(tank) < authored_.lookAhead;
        if (!starts) return false;
        slip = Slip::On;
        ++slipCount;
    }
    if (slip != Slip::On) return false;
    slipLeft -= dt;
    bool over = slipLeft <= 0.f;
    if (!over && slipDrift == 0.f) {
        // The pilot wakes up once the obstacle is that close, or it has gone from the way.
        const float clear = ClearAhead(tank);
        over = clear <= reactDistance || clear >= authored_.lookAhead;
    }
    if (over) slip = Slip::None;
    return !over;
}

float AutoPilot::ClearAhead(const PlayerController& tank) const {
    const Vector3 facing = tank.transform().forward();
    engine::RaycastHit hit;
    return engine::Physics::BoxCast(tank.CenterPosition(), tank.CrashHalfExtents(), facing, hit,
                                    engine::Mathf::LookRotation(facing), authored_.lookAhead,
                                    tank.CrashLayerMask())
               ? hit.distance
               : authored_.lookAhead;
}

void AutoPilot::FindPickUps(const PlayerController& tank) {
    pickUpCount = 0;
    const PoolManager* pools = CombatServices::Pools();
    if (!pools) return;
    const Vector3 from = tank.transform().position();
    for (const auto& entry : pools->ListItemController().entries()) {
        if (pickUpCount == kMaxPickUps) return;
        if (!entry.object->activeInHierarchy()) continue;
        const Vector3 at = entry.object->transform().position();
        const float ahead = at.z - from.z;
        if (ahead > 0.f && ahead <= authored_.lookAhead) pickUps[pickUpCount++] = at;
    }
}

AutoPilot::Clearance AutoPilot::ClearDistance(const PlayerController& tank, float headingDegrees) const {
    // The path as the hull would drive it: the facing eases toward the push at the steering rate
    // (twice that with the stick let go, as for straight ahead), at cruising speed.
    const PlayerParams& params = tank.GetPlayerParams();
    const float speed = std::max(params.PlayerMovementSpeed(), tank.MovementSpeed());
    const float rate = params.PlayerSteeringSpeed() * (headingDegrees == 0.f ? 2.f : 1.f);
    Clearance clearance{authored_.lookAhead, authored_.lookAhead, 0.f};
    if (speed <= 0.f) return clearance;
    const Vector3 target = HeadingDirection(headingDegrees);
    const float segmentTime = authored_.lookAhead / speed / float(authored_.pathSegments);
    const int subSteps = std::max(1, int(std::ceil(segmentTime / kPathStep)));
    const float step = segmentTime / float(subSteps);
    const Vector3 tight = tank.CrashHalfExtents();
    const Vector3 wide = tight + Vector3(authored_.sideMargin, 0.f, 0.f);
    const float reach = tight.x + authored_.pickUpReach;
    // How near the path comes to each pick-up, squared.
    std::array<float, kMaxPickUps> nearest;
    nearest.fill(reach * reach);

    Vector3 position = tank.CenterPosition();
    Vector3 facing = tank.transform().forward();
    float travelled = 0.f;
    bool tightOpen = true, wideOpen = true;
    for (int segment = 0; segment < authored_.pathSegments && tightOpen; ++segment) {
        const Vector3 from = position;
        for (int i = 0; i < subSteps; ++i) {
            facing = engine::Mathf::Normalized(engine::Mathf::Lerp(facing, target, rate * step));
            position += facing * speed * step;
            for (size_t p = 0; p < pickUpCount; ++p) {
                const Vector2 apart(pickUps[p].x - position.x, pickUps[p].z - position.z);
                nearest[p] = std::min(nearest[p], glm::dot(apart, apart));
            }
        }
        const Vector3 chord = position - from;
        const float length = glm::length(chord);
        if (length <= 0.f) continue;
        const Vector3 direction = chord / length;
        const engine::Quaternion turn = engine::Mathf::LookRotation(direction);
        engine::RaycastHit hit;
        // The tank's own box says whether it gets through; the wider one whether it does so with
        // room. A sweep ignores what its box touches at the start, which for the tank's own box
        // would already be a crash.
        if (engine::Physics::BoxCast(from, tight, direction, hit, turn, length,
                                     tank.CrashLayerMask() | tank.EnemyLayerMask())) {
            clearance.tight = travelled + hit.distance;
            tightOpen = false;
        }
        if (wideOpen && engine::Physics::BoxCast(from, wide, direction, hit, turn, length,
                                                 tank.CrashLayerMask() | tank.EnemyLayerMask())) {
            clearance.wide = travelled + hit.distance;
            wideOpen = false;
        }
        travelled += length;
    }
    clearance.wide = std::min(clearance.wide, clearance.tight);
    // Passing right over a pick-up is worth most, passing at the edge of reach nothing.
    for (size_t p = 0; p < pickUpCount; ++p) clearance.pickUps += 1.f - std::sqrt(nearest[p]) / reach;
    return clearance;
}

float AutoPilot::ChooseHeading(const PlayerController& tank) const {
    const Vector3 facing = tank.transform().forward();
    const float current = std::atan2(facing.x, facing.z) * engine::Mathf::Rad2Deg;
    const float x = tank.transform().position().x;
    float best = 0.f;
    float bestCost = std::numeric_limits<float>::max();
    const int steps = int(std::lround(authored_.maxHeading / authored_.headingStep));
    // Straight ahead first, then outward in pairs, so ties go to the smaller turn.
    for (int i = 0; i <= 2 * steps; ++i) {
        const int k = (i + 1) / 2 * (i % 2 == 1 ? 1 : -1);
        const float heading = float(k) * authored_.headingStep;
        const Clearance clear = ClearDistance(tank, heading);
        float cost = std::abs(heading) + 0.5f * std::abs(heading - current);
        if (heading * desiredHeading < 0.f) cost += kSwitchSideCost;
        // Away from the centre line, turning further out costs more the further out the tank is.
        const float outside = std::abs(x) - authored_.keepInside;
        if (outside > 0.f && heading * x > 0.f) cost += outside * 10.f;
        cost += (authored_.lookAhead - clear.tight) * kBlockedCost +
                (authored_.lookAhead - clear.wide) * kCrampedCost;
        // A pick-up is worth a detour only where the way is open with room all along.
        if (clear.wide >= authored_.lookAhead) cost -= clear.pickUps * authored_.pickUpReward;
        if (cost < bestCost) {
            bestCost = cost;
            best = heading;
        }
    }
    return best;
}

void AutoPilot::HoldStick(const JoystickController& stick, float headingDegrees) {
    const engine::RectTransform* base = stick.ContainerRect();
    if (headingDegrees == 0.f || !base) {
        LetGo();
        return;
    }
    const Vector3 d = HeadingDirection(headingDegrees);
    const Vector2 at = StickPoint(stick, Vector2(d.x, d.z));
    if (!holding) {
        Input::PointerDown(authored_.steeringPointer, at);
        holding = true;
    } else if (at != heldPosition) {
        Input::PointerMove(authored_.steeringPointer, at);
    }
    heldPosition = at;
}

void AutoPilot::Aim(const PlayerController& tank, const JoystickController& turretStick) {
    std::array<engine::Collider*, 16> found{};
    const Vector3 from = tank.CenterPosition();
    const size_t count =
        engine::Physics::OverlapSphereNonAlloc(from, tank.CurrentRange(), found, tank.EnemyLayerMask());
    float nearest = std::numeric_limits<float>::infinity();
    Vector3 toward(0.f);
    for (size_t i = 0; i < count; ++i) {
        const Vector3 offset = found[i]->bounds().center - from;
        const float distance = glm::length(Vector3(offset.x, 0.f, offset.z));
        // Behind the tank is out of the fight: it is about to be passed.
        if (offset.z <= 0.f || distance >= nearest) continue;
        nearest = distance;
        toward = offset;
    }
    if (count == 0 || nearest == std::numeric_limits<float>::infinity()) {
        LetGoOfTurret();
        return;
    }
    const Vector2 at = StickPoint(turretStick, glm::normalize(Vector2(toward.x, toward.z)));
    if (!aiming) {
        Input::PointerDown(authored_.aimingPointer, at);
        aiming = true;
    } else if (at != aimPosition) {
        Input::PointerMove(authored_.aimingPointer, at);
    }
    aimPosition = at;
}

void AutoPilot::LetGoOfTurret() {
    if (!aiming) return;
    Input::PointerUp(authored_.aimingPointer, aimPosition);
    aiming = false;
}

Vector2 AutoPilot::StickPoint(const JoystickController& stick, Vector2 direction) {
    const engine::RectTransform* base = stick.ContainerRect();
    if (!base) return Vector2(0.f);
    // A point well inside the base, in the direction from its pivot.
    const engine::UiPlacement placement = base->ComputePlacement();
    const float reach = 0.35f * std::min(placement.rect.width(), placement.rect.height());
    return placement.ToRoot(direction * reach);
}

void AutoPilot::LetGo() {
    if (!holding) return;
    Input::PointerUp(authored_.steeringPointer, heldPosition);
    holding = false;
}

}  // namespace Tindrel
