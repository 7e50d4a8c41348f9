#include "src/app/WindowedRun.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/ProcessClock.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiRenderer.h"
#include "src/app/GameSystems.h"
#include "src/app/RunReport.h"
#include "src/content/Scenes.h"

namespace Tindrel {

int WindowedRun::Run(const LaunchOptions& options, RunReport& report,
                     const volatile std::sig_atomic_t& stop) {
    engine::Window::Settings settings;
    settings.offscreen = options.offscreen;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Create(settings, error);
    if (!window) {
        std::fprintf(stderr, "tindrel: %s\n", error.c_str());
        return 3;
    }
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::Create(error);
    if (!renderer) {
        std::fprintf(stderr, "tindrel: %s\n", error.c_str());
        return 3;
    }
    // Declared after the renderer, so it goes first: scene objects die before the GL context.
    engine::Engine engine;
    GameSystems systems(engine, true);
    engine::UiRenderer ui;  // draws the canvases over the scene
    if (std::string why; !engine::Font::CheckDefaults(&why))
        std::fprintf(stderr, "tindrel: %s\n", why.c_str());
    engine.AddSystem(renderer.get());
    RegisterScenes(IngameSettings(options));
    const std::string scene = StartScene(options);
    if (!engine.LoadSceneImmediate(scene)) return 2;

    bool shotFailed = false;
    engine::FrameLoop::Options loop;
    loop.frames = options.frames;
    // Offscreen runs are captures and checks: a fixed frame time makes them repeat exactly.
    if (options.offscreen) {
        loop.fixedDt = options.fixedDt;
        systems.AwaitNetworkAnswers();
    }
    loop.stopRequested = [&stop] { return stop != 0; };
    if (!options.screenshotPath.empty()) {
        loop.beforeLastPresent = [&] {
            engine::RgbImage image;
            std::string why;
            if (!engine::ScreenCapture::ReadScreen(image)) why = "cannot read the last frame back";
            if (why.empty()) engine::ScreenCapture::WritePng(image, options.screenshotPath, why);
            if (!why.empty()) {
                std::fprintf(stderr, "tindrel: %s\n", why.c_str());
                shotFailed = true;
            }
        };
    }
    // Start-up ends when the first frame is shown; the frame rate is counted from then on.
    using Clock = std::chrono::steady_clock;
    Clock::time_point firstShown;
    loop.afterPresent = [&](int presented) {
        if (presented != 1) return;
        report.SetTiming("firstFrameSeconds", engine::ProcessClock::SecondsSinceStart());
        firstShown = Clock::now();
    };
    engine::FrameLoop frameLoop(engine, *window);
    const int frames = frameLoop.Run(loop);
    if (frames > 1) {
        const double seconds = std::chrono::duration<double>(Clock::now() - firstShown).count();
        if (seconds > 0) report.SetTiming("framesPerSecond", double(frames - 1) / seconds);
    }
    // Closing the game leaves it as going to the background does on a phone: the reminders get scheduled.
    if (!engine.applicationPaused()) engine.SetApplicationPaused(true);

    report.SetString("scene", scene);
    report.SetString("video", options.offscreen ? "offscreen" : "window");
    report.SetInt("frames", frames);
    return shotFailed ? 1 : 0;
}

}  // namespace Tindrel
