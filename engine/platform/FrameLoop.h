#pragma once

#include <chrono>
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
        // Draw as fast as frames come: no wait for the target frame rate and no vsync (benchmarks).
        bool uncapped = false;
    };

    FrameLoop(Engine& engine, Window& window);

    // Runs until a quit or the frame count; answers the number of frames run.
    int Run(const Options& options);

    // The same loop a frame at a time, for callers that act between frames (the attract pilot):
    // Begin, then Frame until it answers false (that frame was the last), then End.
    void Begin(const Options& options);
    bool Frame();
    // Answers the number of frames run.
    int End();

    EventPump& eventPump() { return pump_; }

private:
    using Clock = std::chrono::steady_clock;

    Engine& engine_;
    Window& window_;
    EventPump pump_;
    Options options_;
    Clock::time_point previous_;
    Clock::time_point deadline_;
    int appliedRate_ = -2;  // forces the first vsync choice
    int frames_ = 0;
    bool done_ = false;
};

}  // namespace engine
