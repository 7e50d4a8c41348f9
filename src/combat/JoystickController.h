#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Tindrel {

// An on-screen joystick: a base and a handle inside it. A press or a drag on the base moves the
// handle toward the pointer and gives the direction of the handle, never its distance, so a
// slight push steers as hard as a full one. Keys and a controller stick can drive it too, so the
// game plays on a desktop; a finger or the mouse on the joystick has the last word while it holds it.
class JoystickController : public engine::Behaviour, public engine::PointerHandler {
public:
    enum class Stick { None, Left, Right };

    // Devices other than the pointer that move this joystick: up, down, left and right keys, a
    // second set of them, and a controller stick.
    struct DeviceControls {
        static constexpr int kKeyCount = 4;
        std::array<engine::Key, kKeyCount> keys{engine::Key::Count, engine::Key::Count, engine::Key::Count,
                                                engine::Key::Count};
        std::array<engine::Key, kKeyCount> alternateKeys{engine::Key::Count, engine::Key::Count,
                                                         engine::Key::Count, engine::Key::Count};
        Stick stick = Stick::None;
        // Forward push added while only a side key is held. The hull turns only toward pushes
        // that lean forward, so without it A or D alone would not steer at all.
        float sideKeyLean = 0.f;

        // WASD, the arrow keys and the left stick: the hull.
        static DeviceControls Hull();
        // IJKL and the right stick: the turret.
        static DeviceControls Turret();
    };

    struct Authored {
        // The base: its rect transform is the input area. The handle is placed by its anchored
        // position, so it is anchored at the base's pivot.
        engine::Image* containerImage = nullptr;
        engine::Image* joystickImage = nullptr;
        DeviceControls controls;
    };

    // A handle nearer the pivot than this gives no direction: the same as a release.
    static constexpr float kMinDirectionLength = 0.00001f;

    explicit JoystickController(const Authored& authored);

    // A unit vector, or (0, 0) while nothing holds the joystick.
    engine::Vector2 InputDirection() const { return inputDirection; }
    // The base's rectangle: where a finger presses to use the joystick.
    engine::RectTransform* ContainerRect() const { return containerRect; }
    engine::RectTransform* HandleRect() const { return joystickRect; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    bool WantsDrag() const override { return true; }
    bool UseDragThreshold() const override { return false; }
    void OnDrag(const engine::PointerEventData& eventData) override;

private:
    static constexpr int kNoPointer = -1000;

    // Moves the handle toward a screen point and takes its direction.
    void Drag(engine::Vector2 screenPosition);
    // Handle at the point p of the base scaled to -1..1 on each axis (length at most 1).
    void SetHandle(engine::Vector2 p);
    void Release();
    // How far keys and a controller push the handle, in the scaled space: to the ring's inner edge,
    // so the handle stays inside its base (a drag may take it further, to the unit circle).
    float DeviceReach() const;
    // The keys' and stick's push this frame, (0, 0) when none.
    engine::Vector2 DeviceDirection() const;

    const Authored authored_{};
    engine::RectTransform* containerRect = nullptr;
    engine::RectTransform* joystickRect = nullptr;
    engine::Vector2 inputDirection{0.f};
    int heldPointer = kNoPointer;
    bool heldByDevice = false;
};

}  // namespace Tindrel
