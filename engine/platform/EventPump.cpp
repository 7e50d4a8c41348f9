#include "engine/platform/EventPump.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/ReplayTap.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {

// Physical key positions, so WASD and IJKL stay under the hand on any layout.
bool MapKey(SDL_Scancode code, Key& key) {
    switch (code) {
        case SDL_SCANCODE_W:
            key = Key::W;
            return true;
        case SDL_SCANCODE_A:
            key = Key::A;
            return true;
        case SDL_SCANCODE_S:
            key = Key::S;
            return true;
        case SDL_SCANCODE_D:
            key = Key::D;
            return true;
        case SDL_SCANCODE_I:
            key = Key::I;
            return true;
        case SDL_SCANCODE_J:
            key = Key::J;
            return true;
        case SDL_SCANCODE_K:
            key = Key::K;
            return true;
        case SDL_SCANCODE_L:
            key = Key::L;
            return true;
        case SDL_SCANCODE_UP:
            key = Key::Up;
            return true;
        case SDL_SCANCODE_DOWN:
            key = Key::Down;
            return true;
        case SDL_SCANCODE_LEFT:
            key = Key::Left;
            return true;
        case SDL_SCANCODE_RIGHT:
            key = Key::Right;
            return true;
        case SDL_SCANCODE_SPACE:
            key = Key::Space;
            return true;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            key = Key::Enter;
            return true;
        case SDL_SCANCODE_ESCAPE:
            key = Key::Escape;
            return true;
        case SDL_SCANCODE_BACKSPACE:
            key = Key::Backspace;
            return true;
        case SDL_SCANCODE_F11:
            key = Key::F11;
            return true;
        default:
            return false;
    }
}

float AxisValue(SDL_GameController* c, SDL_GameControllerAxis axis) {
    return static_cast<float>(SDL_GameControllerGetAxis(c, axis)) / 32767.f;
}

}  // namespace

EventPump::EventPump(Window& window, Engine& engine) : window_(window), engine_(engine) {
    controllers_.reserve(4);
}

EventPump::~EventPump() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

Vector2 EventPump::ApplyDeadZone(Vector2 stick, float deadZone) {
    const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    if (length <= deadZone || length <= 0.f) return Vector2(0);
    const float scaled = std::min(1.f, (length - deadZone) / (1.f - deadZone));
    return stick * (scaled / length);
}

void EventPump::Poll() {
    if (Input::textInputActive() != textOn_) {
        textOn_ = Input::textInputActive();
        if (textOn_)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    ReadSticks();
}

Vector2 EventPump::MouseToPixels(int x, int y) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    window_.GetSizes(ww, wh, pw, ph);
    const float sx = ww > 0 ? float(pw) / float(ww) : 1.f;
    const float sy = wh > 0 ? float(ph) / float(wh) : 1.f;
    return Vector2(float(x) * sx, float(ph) - float(y) * sy);
}

Vector2 EventPump::FingerToPixels(float x, float y) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    window_.GetSizes(ww, wh, pw, ph);
    return Vector2(x * float(pw), (1.f - y) * float(ph));
}

int EventPump::FingerSlot(int64_t finger, bool claim) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingerUsed_[i] && fingers_[i] == finger) return i;
    if (!claim) return -1;
    for (int i = 0; i < kMaxFingers; ++i) {
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = finger;
            return i;
        }
    }
    return -1;
}

void EventPump::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            if (down) ++presses_;
            Key key;
            if (!MapKey(e.key.keysym.scancode, key)) break;
            if (down && keyListener_) keyListener_(key);
            Input::KeyEvent(key, down);
            if (down && key == Key::F11) window_.ToggleFullscreen();
            if (down && key == Key::Escape && quitOnEscape_) quit_ = true;
            break;
        }
        // Touches also arrive as synthetic mouse events; the finger events already cover them.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID) ++presses_;
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
            mouseDown_ = true;
            Input::PointerDown(kMouseId, MouseToPixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::MouseAt(MouseToPixels(e.motion.x, e.motion.y));
            if (!mouseDown_) break;
            Input::PointerMove(kMouseId, MouseToPixels(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID || !mouseDown_)
                break;
            mouseDown_ = false;
            Input::PointerUp(kMouseId, MouseToPixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            float steps = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            Input::Wheel(steps);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;  // more fingers than we track, or one we never saw go down
            const Vector2 at = FingerToPixels(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) {
                ++presses_;
                Input::PointerDown(slot, at);
            } else if (e.type == SDL_FINGERMOTION) {
                Input::PointerMove(slot, at);
            } else {
                Input::PointerUp(slot, at);
                fingerUsed_[slot] = false;
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (Input::textInputActive()) Input::Text(e.text.text);
            break;
        // A controller's Start and Back are its Escape.
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (e.type == SDL_CONTROLLERBUTTONDOWN) ++presses_;
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START ||
                e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) {
                const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                Input::KeyEvent(Key::Escape, down);
                if (down && quitOnEscape_) quit_ = true;
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                if (std::find(controllers_.begin(), controllers_.end(), c) == controllers_.end())
                    controllers_.push_back(c);
                else
                    SDL_GameControllerClose(c);  // opened twice: keep the one reference
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (size_t i = 0; i < controllers_.size(); ++i) {
                SDL_Joystick* j = SDL_GameControllerGetJoystick(controllers_[i]);
                if (SDL_JoystickInstanceID(j) != e.cdevice.which) continue;
                SDL_GameControllerClose(controllers_[i]);
                controllers_.erase(controllers_.begin() + static_cast<std::ptrdiff_t>(i));
                if (controllers_.empty()) Input::SetSticks(Vector2(0), Vector2(0));
                break;
            }
            break;
        default:
            break;
    }
}

void EventPump::HandleWindowEvent(const SDL_Event& e) {
    if (e.window.windowID != window_.id()) return;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            window_.RefreshScreenSize();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            SetPauseState(true, focused_);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            SetPauseState(false, focused_);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetPauseState(minimized_, false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetPauseState(minimized_, true);
            break;
        default:
            break;
    }
}

void EventPump::SetPauseState(bool minimized, bool focused) {
    const bool wasPaused = paused();
    minimized_ = minimized;
    focused_ = focused;
    if (paused() == wasPaused) return;
    // A replay's own pauses come from its recording, not from this window.
    if (ReplayTap* tap = ReplayTap::Current(); tap && !tap->DevicePause(paused())) return;
    engine_.SetApplicationPaused(paused());
}

void EventPump::ReadSticks() {
    if (controllers_.empty()) return;  // leave the sticks to whoever else sets them
    SDL_GameController* c = controllers_.front();
    // SDL's y axes point down; ours point up.
    const Vector2 left(AxisValue(c, SDL_CONTROLLER_AXIS_LEFTX), -AxisValue(c, SDL_CONTROLLER_AXIS_LEFTY));
    const Vector2 right(AxisValue(c, SDL_CONTROLLER_AXIS_RIGHTX), -AxisValue(c, SDL_CONTROLLER_AXIS_RIGHTY));
    Input::SetSticks(ApplyDeadZone(left), ApplyDeadZone(right));
}

}  // namespace engine
