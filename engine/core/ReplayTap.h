#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/HttpAnswer.h"
#include "engine/core/InputEvent.h"
#include "engine/math/Vector.h"

namespace engine {

// The input of one frame before the frame reads it: the queued events, the stick readings and the text.
struct InputFeed {
    std::vector<InputEvent>& queue;
    Vector2& leftStick;
    Vector2& rightStick;
    std::string& text;
};

// Where the outside world reaches the game: the frame time and real-time clock, the input, the device's
// pause and drawable size, the wall clock and the network's answers. A recorder sees each as it
// passes; a player replaces them with what was recorded, so a session plays again exactly. The engine
// asks the current tap at each of those places; without one nothing changes. Main thread only.
class ReplayTap {
public:
    virtual ~ReplayTap() = default;

    static ReplayTap* Current() { return current_; }
    static void SetCurrent(ReplayTap* tap) { current_ = tap; }

    // True while a recording is played back: live devices and the network are shut out.
    virtual bool playing() const = 0;

    // Start of Engine::Step, with the frame time (already capped) and the real-time clock's reading.
    virtual void BeginStep(float& dt, double& realtime) = 0;
    // End of Engine::Step.
    virtual void EndStep() = 0;
    // Input::BeginFrame, before the queue is read.
    virtual void Input(InputFeed feed) = 0;
    // The window was paused (minimised, focus lost) or resumed; false: leave it, the tap decides.
    virtual bool DevicePause(bool paused) = 0;
    // The drawable size changed; false: leave engine::Screen, the tap decides.
    virtual bool DeviceScreen(int width, int height) = 0;
    // A reading of the local wall clock (seconds since the epoch); answers the one to use.
    virtual double WallClock(double now) = 0;
    // A request is sent: answers its number.
    virtual uint32_t HttpSent() = 0;
    // Recording: a request ended.
    virtual void HttpFinished(const HttpAnswer& answer) = 0;
    // Playing: the recorded answer for this request if it came inside Send (atSend), else the next
    // answer due in this frame; false when there is none.
    virtual bool HttpAnswerAtSend(uint32_t request, HttpAnswer& answer) = 0;
    virtual bool HttpAnswerDue(HttpAnswer& answer) = 0;

private:
    static inline ReplayTap* current_ = nullptr;
};

}  // namespace engine
