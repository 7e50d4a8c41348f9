#include "engine/platform/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;
// While minimised nothing is seen: a few frames a second keep routines and timers alive.
constexpr auto kMinimizedFrame = std::chrono::milliseconds(100);
}  // namespace

FrameLoop::FrameLoop(Engine& engine, Window& window)
    : engine_(engine), window_(window), pump_(window, engine) {}

int FrameLoop::Run(const Options& options) {
    if (options.frames && *options.frames <= 0) return 0;
    Application::ClearQuit();
    pump_.ClearQuit();
    pump_.SetQuitOnEscape(options.quitOnEscape);

    const Clock::time_point start = Clock::now();
    if (!options.fixedDt)
        engine_.SetRealtimeClock(
            [start] { return std::chrono::duration<double>(Clock::now() - start).count(); });
    Clock::time_point previous = start;
    Clock::time_point deadline = start;
    int appliedRate = -2;  // forces the first vsync choice
    int frames = 0;
    for (;;) {
        pump_.Poll();
        const bool last = pump_.quitRequested() || Application::quitRequested() ||
                          (options.stopRequested && options.stopRequested()) ||
                          (options.frames && frames + 1 >= *options.frames);

        const int rate = Time::targetFrameRate();
        if (rate != appliedRate) {
            window_.SetVsync(rate <= 0);
            appliedRate = rate;
        }
        const Clock::time_point now = Clock::now();
        const float dt =
            options.fixedDt ? *options.fixedDt : std::chrono::duration<float>(now - previous).count();
        previous = now;
        engine_.Step(dt);  // the engine caps the frame time
        ++frames;
        if (last && options.beforeLastPresent) options.beforeLastPresent();
        window_.SwapBuffers();
        if (options.afterPresent) options.afterPresent(frames);
        if (last) break;

        if (pump_.minimized()) {
            std::this_thread::sleep_for(kMinimizedFrame);
        } else if (rate > 0) {
            deadline +=
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
            const Clock::time_point after = Clock::now();
            // Far behind (a stall): start counting again from now instead of rushing to catch up.
            if (deadline < after - std::chrono::milliseconds(100)) deadline = after;
            std::this_thread::sleep_until(deadline);
        } else {
            deadline = Clock::now();
        }
    }
    if (!options.fixedDt) engine_.SetRealtimeClock(nullptr);
    return frames;
}

}  // namespace engine
