#include "src/app/WindowedRun.h"

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Folders.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/FrameTimeStats.h"
#include "engine/platform/ProcessClock.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiRenderer.h"
#include "src/app/GameRunLoop.h"
#include "src/app/GameSystems.h"
#include "src/app/MenuPilot.h"
#include "src/app/RunReport.h"
#include "src/app/UiDriver.h"
#include "src/content/Scenes.h"
#include "src/views/PauseMenu.h"

namespace Tindrel {

namespace {
// In the data folder: "x y width height" of the window when the game last closed.
constexpr const char* kPlaceFile = "window.txt";

// User and system time of all the process's threads.
double ProcessCpuSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int WindowedRun::Loop(engine::FrameLoop& frameLoop, const engine::FrameLoop::Options& loop,
                      const LaunchOptions& options, engine::Engine& engine, uint64_t seed) {
    // Attract mode: the pilots play the whole game on screen until the player presses anything. A
    // launch straight into a run has the run's own pilot only, as a headless one does.
    if (!options.autoplay) return frameLoop.Run(loop);
    const bool menus = engine.activeScene().name() != "Ingame";
    frameLoop.Begin(loop);
    bool running = true;
    const auto frame = [&] {
        if (running) running = frameLoop.Frame();
    };
    UiDriver driver(engine, frame, GameRunLoop::kPilotPointer);
    MenuPilot pilot(engine, driver, seed);
    // A demonstration carries on behind other windows.
    PauseMenu::SetFocusPauses(false);
    const int pressesBefore = frameLoop.eventPump().presses();
    bool attract = true;
    while (running) {
        if (attract && frameLoop.eventPump().presses() != pressesBefore) {
            attract = false;
            HandBack(engine, options);
        }
        if (attract && menus) pilot.Act();
        frame();
    }
    PauseMenu::SetFocusPauses(true);
    return frameLoop.End();
}

void WindowedRun::HandBack(engine::Engine& engine, const LaunchOptions& options) {
    LaunchOptions played = options;
    played.autoplay = false;
    RegisterScenes(IngameSettings(played));
    if (engine::SceneObject* pilot = engine.activeScene().Find("AutoPilot")) pilot->SetActive(false);
    PauseMenu::SetFocusPauses(true);
    engine::Log::Say("the autoplay pilot hands over to the player");
}

void WindowedRun::Close(engine::Engine& engine, RunReport& report, const std::string& scene,
                        const std::string& video, int frames) {
    if (!engine.applicationPaused()) engine.SetApplicationPaused(true);
    report.SetString("scene", scene);
    report.SetString("video", video);
    report.SetInt("frames", frames);
}

int WindowedRun::Run(const LaunchOptions& options, RunReport& report, const volatile std::sig_atomic_t& stop,
                     uint64_t seed, const Replay* replay) {
    engine::Window::Settings settings;
    settings.title = "Tindrel";
    settings.offscreen = options.offscreen;
    // The first window fits the display; later ones open where the last one was left. A size asked
    // for on the command line wins over both.
    const std::string placeFile = engine::Folders::Join(engine::Folders::DataFolder(), kPlaceFile);
    engine::Window::Opening opening;
    if (replay && replay->width > 0 && replay->height > 0) {
        // A replay's window has the size it was recorded at, so its screens are laid out as they were.
        settings.width = replay->width;
        settings.height = replay->height;
    } else if (options.width > 0) {
        settings.width = options.width;
        settings.height = options.height;
    } else {
        opening.fitToDisplay = true;
        if (!options.offscreen) opening.restore = engine::WindowPlacement::Load(placeFile);
    }
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Create(settings, error, opening);
    if (!window) {
        engine::Log::Say("%s", error.c_str());
        return 3;
    }
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::Create(error);
    if (!renderer) {
        engine::Log::Say("%s", error.c_str());
        return 3;
    }
    // Declared after the renderer, so it goes first: scene objects die before the GL context.
    engine::Engine engine;
    GameSystems systems(engine, true);
    engine::UiRenderer ui;  // draws the canvases over the scene
    if (std::string why; !engine::Font::CheckDefaults(&why)) engine::Log::Say("%s", why.c_str());
    engine.AddSystem(renderer.get());
    RegisterScenes(IngameSettings(options));
    const std::string scene = StartScene(options);
    if (!engine.LoadSceneImmediate(scene)) return 2;
    if (replay) return replay->play(engine, *window, *renderer);

    bool shotFailed = false;
    engine::FrameLoop::Options loop;
    loop.frames = options.frames;
    // Escape belongs to the game: it pauses a run and asks before quitting from home.
    loop.quitOnEscape = false;
    loop.uncapped = options.uncapped;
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
                engine::Log::Say("%s", why.c_str());
                shotFailed = true;
            }
        };
    }
    // Start-up ends when the first frame is shown; the frame rate is counted from then on.
    using Clock = std::chrono::steady_clock;
    Clock::time_point firstShown;
    // Frame times once the first second is over (shaders and textures come in with the first frames).
    engine::FrameTimeStats frameTimes(1.0);
    double cpuAtFirst = 0;
    loop.afterPresent = [&](int presented) {
        frameTimes.OnPresented(std::chrono::duration<double>(Clock::now().time_since_epoch()).count());
        if (presented != 1) return;
        report.SetTiming("firstFrameSeconds", engine::ProcessClock::SecondsSinceStart());
        firstShown = Clock::now();
        cpuAtFirst = ProcessCpuSeconds();
    };
    engine::FrameLoop frameLoop(engine, *window);
    const int frames = Loop(frameLoop, loop, options, engine, seed);
    if (frames > 1) {
        const double seconds = std::chrono::duration<double>(Clock::now() - firstShown).count();
        if (seconds > 0) report.SetTiming("framesPerSecond", double(frames - 1) / seconds);
        // Every thread's processor time (the software renderer's too) per frame: what the frames cost
        // even when other work shares the cores.
        report.SetTiming("cpuMsPerFrame", (ProcessCpuSeconds() - cpuAtFirst) * 1000.0 / double(frames - 1));
    }
    if (!window->offscreen() && !window->fullscreen()) {
        std::string why;
        if (!engine::WindowPlacement::Save(placeFile, window->Placement(), why))
            engine::Log::Say("%s", why.c_str());
    }
    if (frameTimes.count() > 0) {
        report.SetTiming("frameMsMedian", frameTimes.PercentileMs(50));
        report.SetTiming("frameMsP99", frameTimes.PercentileMs(99));
        report.SetTiming("frameMsMax", frameTimes.maxMs());
        report.SetTiming("framesOver33Ms", frameTimes.CountAtLeastMs(33));
    }
    Close(engine, report, scene, options.offscreen ? "offscreen" : "window", frames);
    return shotFailed ? 1 : 0;
}

}  // namespace Tindrel
