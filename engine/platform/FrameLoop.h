#pragma once

#include <functional>
#include <optional>

#include "engine/platform/EventPump.h"

namespace engine {

class Engine;
class Window;

// The windowed frame: pump the window's events, step the engine, present, and wait for the next frame
// when a target frame rate is set. Quits on the close button, on Escape and on Application::Quit().
class FrameLoop {
public:
    struct Options {
        // Stop after this many frames.
        std::optional<int> frames;
        // A fixed frame time instead of the clock (offscreen captures that must repeat exactly).
        std::optional<float> fixedDt;
        // Called after the last frame was drawn and before it is presented (the --screenshot capture).
        std::function<void()> beforeLastPresent;
        // Called after each frame was presented, with the number of frames presented so far (start-up
        // and frame rate figures).
        std::function<void(int frames)> afterPresent;
        // Polled every frame; true ends the loop (a stop signal).
        std::function<bool()> stopRequested;
        bool quitOnEscape = true;
    };

    FrameLoop(Engine& engine, Window& window);

    // Runs until a quit or the frame count; answers the number of frames run.
    int Run(const Options& options);

    EventPump& eventPump() { return pump_; }

private:
    Engine& engine_;
    Window& window_;
    EventPump pump_;
};

}  // namespace engine
