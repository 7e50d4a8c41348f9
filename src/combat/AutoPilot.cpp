#include "src/combat/AutoPilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "src/combat/JoystickController.h"
#include "src/combat/PlayerController.h"
#include "src/views/IngameViewController.h"
#include "src/views/ViewManager.h"

namespace Tindrel {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

// What a blocked heading costs before its distance is weighed: any clear heading is better.
constexpr float kBlockedCost = 1000.f;
// Turning to the other side than the one chosen last frame: it throws away the turn already made.
constexpr float kSwitchSideCost = 25.f;
// Seconds per step when following a path ahead.
constexpr float kPathStep = 1.f / 30.f;

Vector3 HeadingDirection(float degrees) {
    const float r = degrees * engine::Mathf::Deg2Rad;
    return Vector3(std::sin(r), 0.f, std::cos(r));
}

IngameViewController* Hud() {
    const ViewManager* views = ViewManager::Instance.get();
    return views ? views->IngameViewController() : nullptr;
}

}  // namespace

void AutoPilot::OnDisable() { LetGo(); }

void AutoPilot::Update() {
    if (tapping) {
        Input::PointerUp(authored.tapPointer, tapPosition);
        tapping = false;
        return;
    }
    CloseTutorial();
    const PlayerController* tank = PlayerController::Instance();
    IngameViewController* hud = Hud();
    const JoystickController* stick = hud ? hud->TankJoystick() : nullptr;
    if (!tank || !stick || tank->PlayerState() != PlayerState::Player_Living || tank->IsStopControl()) {
        LetGo();
        return;
    }
    Drive(*tank, *stick);
}

void AutoPilot::CloseTutorial() {
    IngameViewController* hud = Hud();
    engine::Button* close = hud && hud->sceneObject().activeInHierarchy()
                                ? FindActiveButton(hud->sceneObject(), kCloseTutorialButton)
                                : nullptr;
    if (!close) {
        tutorialFrames = 0;
        return;
    }
    const auto* rect = close->sceneObject().GetComponent<engine::RectTransform>();
    if (!rect || ++tutorialFrames < authored.readingFrames) return;
    tutorialFrames = 0;
    tapPosition = rect->ScreenPoint(Vector2(0.5f));
    Input::PointerDown(authored.tapPointer, tapPosition);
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
    desiredHeading = ChooseHeading(tank);
    HoldStick(stick, desiredHeading);
}

float AutoPilot::ClearDistance(const PlayerController& tank, float headingDegrees) const {
    // The path as the hull would drive it: the facing eases toward the push at the steering rate
    // (twice that with the stick let go, as for straight ahead), at cruising speed.
    const PlayerParams& params = tank.GetPlayerParams();
    const float speed = std::max(params.PlayerMovementSpeed(), tank.MovementSpeed());
    const float rate = params.PlayerSteeringSpeed() * (headingDegrees == 0.f ? 2.f : 1.f);
    if (speed <= 0.f) return authored.lookAhead;
    const Vector3 target = HeadingDirection(headingDegrees);
    const float segmentTime = authored.lookAhead / speed / float(authored.pathSegments);
    const int subSteps = std::max(1, int(std::ceil(segmentTime / kPathStep)));
    const float step = segmentTime / float(subSteps);
    Vector3 half = tank.CrashHalfExtents();
    half.x += authored.sideMargin;

    Vector3 position = tank.CenterPosition();
    Vector3 facing = tank.transform().forward();
    float travelled = 0.f;
    for (int segment = 0; segment < authored.pathSegments; ++segment) {
        const Vector3 from = position;
        for (int i = 0; i < subSteps; ++i) {
            facing = engine::Mathf::Normalized(engine::Mathf::Lerp(facing, target, rate * step));
            position += facing * speed * step;
        }
        const Vector3 chord = position - from;
        const float length = glm::length(chord);
        if (length <= 0.f) continue;
        const Vector3 direction = chord / length;
        engine::RaycastHit hit;
        if (engine::Physics::BoxCast(from, half, direction, hit, engine::Mathf::LookRotation(direction),
                                     length, tank.CrashLayerMask()))
            return travelled + hit.distance;
        travelled += length;
    }
    return authored.lookAhead;
}

float AutoPilot::ChooseHeading(const PlayerController& tank) const {
    const Vector3 facing = tank.transform().forward();
    const float current = std::atan2(facing.x, facing.z) * engine::Mathf::Rad2Deg;
    const float x = tank.transform().position().x;
    float best = 0.f;
    float bestCost = std::numeric_limits<float>::max();
    const int steps = int(std::lround(authored.maxHeading / authored.headingStep));
    // Straight ahead first, then outward in pairs, so ties go to the smaller turn.
    for (int i = 0; i <= 2 * steps; ++i) {
        const int k = (i + 1) / 2 * (i % 2 == 1 ? 1 : -1);
        const float heading = float(k) * authored.headingStep;
        const float clear = ClearDistance(tank, heading);
        float cost = std::abs(heading) + 0.5f * std::abs(heading - current);
        if (heading * desiredHeading < 0.f) cost += kSwitchSideCost;
        // Away from the centre line, turning further out costs more the further out the tank is.
        const float outside = std::abs(x) - authored.keepInside;
        if (outside > 0.f && heading * x > 0.f) cost += outside * 10.f;
        if (clear < authored.lookAhead)
            cost = kBlockedCost + (authored.lookAhead - clear) * 20.f + cost * 0.1f;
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
    // A point well inside the base, in the heading's direction from its pivot.
    const engine::UiPlacement placement = base->ComputePlacement();
    const float reach = 0.35f * std::min(placement.rect.width(), placement.rect.height());
    const Vector3 d = HeadingDirection(headingDegrees);
    const Vector2 at = placement.ToRoot(Vector2(d.x, d.z) * reach);
    if (!holding) {
        Input::PointerDown(authored.steeringPointer, at);
        holding = true;
    } else if (at != heldPosition) {
        Input::PointerMove(authored.steeringPointer, at);
    }
    heldPosition = at;
}

void AutoPilot::LetGo() {
    if (!holding) return;
    Input::PointerUp(authored.steeringPointer, heldPosition);
    holding = false;
}

}  // namespace Tindrel
