#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/platform/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Engine;
class Window;

// Drains SDL's event queue once a frame: mouse, fingers, keys, wheel, text and controller sticks go to
// engine::Input; resizes to engine::Screen; minimise and focus changes become the application's pause
// and resume; the close button (and Escape or a controller's Start or Back, unless turned off) asks
// to quit.
class EventPump {
public:
    static constexpr int kMouseId = -1;
    static constexpr int kMaxFingers = 10;
    static constexpr float kStickDeadZone = 0.2f;

    EventPump(Window& window, Engine& engine);
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;
    ~EventPump();

    void Poll();

    bool quitRequested() const { return quit_; }
    void ClearQuit() { quit_ = false; }
    void SetQuitOnEscape(bool on) { quitOnEscape_ = on; }
    // Told of every mapped key press as it is polled, before the game sees it (a replay viewer's
    // controls, which must work while the game is shut out or stands still).
    void SetKeyListener(std::function<void(Key)> listener) { keyListener_ = std::move(listener); }
    // Minimised or without focus.
    bool paused() const { return minimized_ || !focused_; }
    bool minimized() const { return minimized_; }
    // Keys, buttons and touches the player pressed so far (any of them hands the attract mode back).
    int presses() const { return presses_; }

    // A stick reading with a radial dead zone, rescaled so it still reaches full deflection.
    static Vector2 ApplyDeadZone(Vector2 stick, float deadZone = kStickDeadZone);

private:
    void Handle(const SDL_Event& e);
    void HandleWindowEvent(const SDL_Event& e);
    void SetPauseState(bool minimized, bool focused);
    // Pixels with the origin at the bottom left, from window coordinates.
    Vector2 MouseToPixels(int x, int y) const;
    Vector2 FingerToPixels(float x, float y) const;
    // Small pointer ids for SDL's finger ids: the lowest free slot; -1 when all are taken.
    int FingerSlot(int64_t finger, bool claim);
    void ReadSticks();

    Window& window_;
    Engine& engine_;
    int64_t fingers_[kMaxFingers] = {};
    bool fingerUsed_[kMaxFingers] = {};
    std::vector<_SDL_GameController*> controllers_;
    bool mouseDown_ = false;
    bool textOn_ = true;  // SDL starts with text input on
    bool quit_ = false;
    int presses_ = 0;
    bool quitOnEscape_ = true;
    bool minimized_ = false;
    bool focused_ = true;
    std::function<void(Key)> keyListener_;
};

}  // namespace engine
