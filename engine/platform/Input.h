#pragma once

#include <string>
#include <vector>

#include "engine/core/ReplayTap.h"
#include "engine/math/Vector.h"

namespace engine {

enum class PointerPhase { Began, Moved, Stationary, Ended };

// A mouse button or a finger. Positions are in pixels with the origin at the bottom left.
struct Pointer {
    int id = 0;
    Vector2 position{0};
    Vector2 delta{0};
    PointerPhase phase = PointerPhase::Began;
};

// Keys the game asks about (a small set, named for what they are).
enum class Key { W, A, S, D, I, J, K, L, Up, Down, Left, Right, Space, Enter, Escape, Backspace, F11, Count };

// Input state of the current frame. Devices (the window's event pump) and tests feed events;
// BeginFrame turns the queued events into this frame's pointers and keys (frame step 2).
class Input {
public:
    // Pointers of this frame: a pointer appears once with Began, then Moved or Stationary while held,
    // and once with Ended after it was released.
    static const std::vector<Pointer>& pointers() { return pointers_; }
    static const Pointer* FindPointer(int id);

    static bool GetKey(Key k) { return keys_[static_cast<int>(k)]; }
    static bool GetKeyDown(Key k) { return keysDown_[static_cast<int>(k)]; }
    static bool GetKeyUp(Key k) { return keysUp_[static_cast<int>(k)]; }

    // Game controller sticks, each axis -1..1 (y up).
    static Vector2 leftStick() { return leftStick_; }
    static Vector2 rightStick() { return rightStick_; }
    // Wheel steps this frame (positive away from the user).
    static float mouseWheel() { return wheel_; }
    // Where the mouse is, pressed or not (the wheel turns what lies under it); false before it moved.
    static bool MousePosition(Vector2* position) {
        if (hasMouse_) *position = mouse_;
        return hasMouse_;
    }
    // Text typed this frame (UTF-8), while text input is on.
    static const std::string& textInput() { return text_; }
    static bool textInputActive() { return textInputActive_; }
    static void SetTextInputActive(bool on) { textInputActive_ = on; }

    // Event feed, applied at the next BeginFrame, in order.
    static void PointerDown(int id, Vector2 position);
    static void PointerMove(int id, Vector2 position);
    static void PointerUp(int id, Vector2 position);
    static void KeyEvent(Key k, bool down);
    static void SetSticks(Vector2 left, Vector2 right);
    static void Wheel(float steps);
    static void MouseAt(Vector2 position) {
        mouse_ = position;
        hasMouse_ = true;
    }
    static void Text(const std::string& utf8);

    static void BeginFrame();
    static void Reset();

private:
    using Event = InputEvent;
    static inline std::vector<Pointer> pointers_;
    static inline std::vector<Event> queue_;
    static inline bool keys_[static_cast<int>(Key::Count)] = {};
    static inline bool keysDown_[static_cast<int>(Key::Count)] = {};
    static inline bool keysUp_[static_cast<int>(Key::Count)] = {};
    static inline Vector2 leftStick_{0}, rightStick_{0};
    static inline float wheel_ = 0;
    static inline Vector2 mouse_{0};
    static inline bool hasMouse_ = false;
    static inline std::string text_, pendingText_;
    static inline bool textInputActive_ = false;
};

}  // namespace engine
