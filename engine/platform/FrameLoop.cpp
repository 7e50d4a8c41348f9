#include "engine/platform/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {
// While minimised nothing is seen: a few frames a second keep routines and timers alive.
constexpr auto kMinimizedFrame = std::chrono::milliseconds(100);
}  // namespace

FrameLoop::FrameLoop(Engine& engine, Window& window)
    : engine_(engine), window_(window), pump_(window, engine) {}

int FrameLoop::Run(const Options& options) {
    Begin(options);
    while (Frame()) {
    }
    return End();
}

void FrameLoop::Begin(const Options& options) {
    options_ = options;
    frames_ = 0;
    appliedRate_ = -2;
    done_ = options.frames && *options.frames <= 0;
    if (done_) return;
    Application::ClearQuit();
    pump_.ClearQuit();
    pump_.SetQuitOnEscape(options.quitOnEscape);

    const Clock::time_point start = Clock::now();
    if (!options.fixedDt)
        engine_.SetRealtimeClock(
            [start] { return std::chrono::duration<double>(Clock::now() - start).count(); });
    previous_ = start;
    deadline_ = start;
}

bool FrameLoop::Frame() {
    if (done_) return false;
    pump_.Poll();
    const bool last = pump_.quitRequested() || Application::quitRequested() ||
                      (options_.stopRequested && options_.stopRequested()) ||
                      (options_.frames && frames_ + 1 >= *options_.frames);

    const int rate = Time::targetFrameRate();
    if (rate != appliedRate_) {
        window_.SetVsync(rate <= 0 && !options_.uncapped);
        appliedRate_ = rate;
    }
    const Clock::time_point now = Clock::now();
    const float dt =
        options_.fixedDt ? *options_.fixedDt : std::chrono::duration<float>(now - previous_).count();
    previous_ = now;
    engine_.Step(dt);  // the engine caps the frame time
    ++frames_;
    if (last && options_.beforeLastPresent) options_.beforeLastPresent();
    window_.SwapBuffers();
    if (options_.afterPresent) options_.afterPresent(frames_);
    if (last) {
        done_ = true;
        return false;
    }

#ifdef __EMSCRIPTEN__
    // The browser paces the frames (the present waits for its animation frame; a hidden tab gets few).
    deadline_ = Clock::now();
    return true;
#endif
    if (pump_.minimized()) {
        std::this_thread::sleep_for(kMinimizedFrame);
    } else if (rate > 0 && !options_.uncapped) {
        deadline_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        const Clock::time_point after = Clock::now();
        // Far behind (a stall): start counting again from now instead of rushing to catch up.
        if (deadline_ < after - std::chrono::milliseconds(100)) deadline_ = after;
        std::this_thread::sleep_until(deadline_);
    } else {
        deadline_ = Clock::now();
    }
    return true;
}

int FrameLoop::End() {
    if (!options_.fixedDt) engine_.SetRealtimeClock(nullptr);
    done_ = true;
    return frames_;
}

}  // namespace engine
