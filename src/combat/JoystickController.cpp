#include "src/combat/JoystickController.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tindrel {

using engine::Key;
using engine::Vector2;

JoystickController::DeviceControls JoystickController::DeviceControls::Hull() {
    DeviceControls c;
    c.keys = {Key::W, Key::S, Key::A, Key::D};
    c.alternateKeys = {Key::Up, Key::Down, Key::Left, Key::Right};
    c.stick = Stick::Left;
    c.sideKeyLean = 0.5f;
    return c;
}

JoystickController::DeviceControls JoystickController::DeviceControls::Turret() {
    DeviceControls c;
    c.keys = {Key::I, Key::K, Key::J, Key::L};
    c.stick = Stick::Right;
    return c;
}

JoystickController::JoystickController(const Authored& authored) : authored_(authored) {
    if (authored_.containerImage)
        containerRect = authored_.containerImage->sceneObject().GetComponent<engine::RectTransform>();
    if (authored_.joystickImage)
        joystickRect = authored_.joystickImage->sceneObject().GetComponent<engine::RectTransform>();
}

void JoystickController::Start() { inputDirection = Vector2(0.f); }

void JoystickController::OnDisable() {
    // A hidden joystick holds nothing: the next show starts centred.
    heldPointer = kNoPointer;
    heldByDevice = false;
    Release();
}

void JoystickController::OnPointerDown(const engine::PointerEventData& eventData) {
    if (heldPointer != kNoPointer && heldPointer != eventData.pointerId) return;
    heldPointer = eventData.pointerId;
    heldByDevice = false;
    Drag(eventData.position);
}

void JoystickController::OnDrag(const engine::PointerEventData& eventData) {
    if (eventData.pointerId != heldPointer) return;
    Drag(eventData.position);
}

void JoystickController::OnPointerUp(const engine::PointerEventData& eventData) {
    if (eventData.pointerId != heldPointer) return;
    heldPointer = kNoPointer;
    Release();
}

void JoystickController::Update() {
    if (heldPointer != kNoPointer) return;
    const Vector2 push = DeviceDirection();
    if (push != Vector2(0.f)) {
        heldByDevice = true;
        SetHandle(glm::normalize(push) * DeviceReach());
    } else if (heldByDevice) {
        heldByDevice = false;
        Release();
    }
}

void JoystickController::Drag(Vector2 screenPosition) {
    if (!containerRect) return;
    Vector2 p;
    if (!containerRect->ScreenPointToLocal(screenPosition, &p)) return;
    const Vector2 size = containerRect->sizeDelta();
    if (size.x == 0.f || size.y == 0.f) return;
    p /= size;
    if (glm::length(p) > 1.f) p = glm::normalize(p);
    SetHandle(p);
}

void JoystickController::SetHandle(Vector2 p) {
    const Vector2 size = containerRect ? containerRect->sizeDelta() : Vector2(0.f);
    const Vector2 handle(p.x * size.x * 0.5f, p.y * size.y * 0.5f);
    if (joystickRect) joystickRect->SetAnchoredPosition(handle);
    // The direction follows the handle, so a base that is not square still points where it shows.
    const Vector2 shown = containerRect ? handle : p;
    inputDirection = glm::length(shown) <= kMinDirectionLength ? Vector2(0.f) : glm::normalize(shown);
}

float JoystickController::DeviceReach() const {
    if (!containerRect || !joystickRect) return 1.f;
    const Vector2 base = containerRect->sizeDelta();
    const Vector2 knob = joystickRect->sizeDelta();
    const float baseSize = std::min(base.x, base.y);
    if (baseSize <= 0.f) return 1.f;
    // Never so short that the handle gives no direction.
    return std::clamp(1.f - std::max(knob.x, knob.y) / baseSize, 0.05f, 1.f);
}

void JoystickController::Release() {
    inputDirection = Vector2(0.f);
    if (joystickRect) joystickRect->SetAnchoredPosition(Vector2(0.f));
}

Vector2 JoystickController::DeviceDirection() const {
    Vector2 push(0.f);
    const auto axis = [](const std::array<Key, DeviceControls::kKeyCount>& keys) {
        const auto held = [](Key k) { return k != Key::Count && engine::Input::GetKey(k); };
        return Vector2(float(held(keys[3])) - float(held(keys[2])),
                       float(held(keys[0])) - float(held(keys[1])));
    };
    push += axis(authored_.controls.keys) + axis(authored_.controls.alternateKeys);
    if (push.y == 0.f && push.x != 0.f) push.y = authored_.controls.sideKeyLean;
    if (authored_.controls.stick == Stick::Left) push += engine::Input::leftStick();
    if (authored_.controls.stick == Stick::Right) push += engine::Input::rightStick();
    return push;
}

}  // namespace Tindrel
