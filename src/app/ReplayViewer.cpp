#include "src/app/ReplayViewer.h"

#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/content/ScreenWidgets.h"

namespace Tindrel {

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kBadgeOrder = 1000;  // over every screen of the game
constexpr auto kPausedPoll = std::chrono::milliseconds(15);
}  // namespace

ReplayViewer::ReplayViewer(engine::Engine& engine, engine::Window& window, engine::EngineSystem& renderer,
                           std::string framesDir, volatile std::sig_atomic_t& stop, int watchFrom)
    : engine_(engine),
      window_(window),
      renderer_(renderer),
      framesDir_(std::move(framesDir)),
      pump_(window, engine),
      stop_(stop),
      watchFrom_(watchFrom) {
    if (watchFrom_ > 0) engine_.RemoveSystem(&renderer_);
    pump_.SetQuitOnEscape(true);
    pump_.SetKeyListener([this](engine::Key key) { OnKey(key); });
    if (!framesDir_.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(framesDir_, ec);
    }
    if (!window_.offscreen()) ShowBadge();
    start_ = Clock::now();
}

ReplayViewer::~ReplayViewer() {
    if (steps_ < watchFrom_) engine_.AddSystem(&renderer_);
}

void ReplayViewer::ShowBadge() {
    // In the persistent scene, so it stays over every scene the replay loads; it takes no pointers, so
    // the recorded taps land where they landed.
    engine::SceneObject* root = engine_.persistentScene().CreateObject("ReplayBadge");
    engine::UiFactory::AddScreenCanvas(*root, kBadgeOrder);
    // Top centre, above every screen's own title, clear of the corners' buttons and purses.
    badge_ =
        ScreenWidgets::TextPill(*root, "ReplayBadgePill", "REPLAY", engine::Vector2(0.5f, 1),
                                engine::Vector2(0, -10), engine::Vector2(210, 46), engine::Vector2(0.5f, 1));
    badge_->SetRaycastTarget(false);
}

void ReplayViewer::OnKey(engine::Key key) {
    if (key == engine::Key::Space) paused_ = !paused_;
    if (key == engine::Key::Right && speed_ < 4) speed_ *= 2;
    if (key == engine::Key::Left && speed_ > 1) speed_ /= 2;
    if (badge_)
        badge_->SetText(paused_       ? "REPLAY  ||"
                        : speed_ == 1 ? "REPLAY"
                        : speed_ == 2 ? "REPLAY 2x"
                                      : "REPLAY 4x");
    redraw_ = true;
    // Time shown from here on counts at the new speed.
    start_ = Clock::now();
    shown_ = 0;
}

void ReplayViewer::AfterStep() {
    ++steps_;
    if (steps_ < watchFrom_) {
        // Unseen, as fast as the simulation goes; the window still answers now and then.
        if (steps_ % 60 == 0) pump_.Poll();
        if (pump_.quitRequested()) {
            quit_ = true;
            stop_ = 1;
        }
        return;
    }
    if (steps_ == watchFrom_) {
        engine_.AddSystem(&renderer_);
        start_ = Clock::now();
        shown_ = 0;
        return;  // this frame was not drawn
    }
    if (!framesDir_.empty() && !writeFailed_) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.png", steps_);
        std::string why;
        if (!engine::ScreenCapture::ReadScreen(image_)) why = "cannot read the frame back";
        if (why.empty())
            engine::ScreenCapture::WritePng(image_, (std::filesystem::path(framesDir_) / name).string(), why);
        if (why.empty()) {
            ++written_;
        } else {
            engine::Log::Say("%s", why.c_str());
            writeFailed_ = true;
        }
    }
    // At 2x and 4x only every second or fourth frame is shown; all are simulated.
    if (window_.offscreen() || steps_ % speed_ == 0) window_.SwapBuffers();
    pump_.Poll();
    if (!window_.offscreen()) Pace();
    while (paused_ && !pump_.quitRequested()) {
        if (redraw_) {
            // The frame again with the badge saying so; the game itself does not move.
            redraw_ = false;
            renderer_.Render();
            renderer_.EndFrame();
            window_.SwapBuffers();
        }
        std::this_thread::sleep_for(kPausedPoll);
        pump_.Poll();
    }
    if (pump_.quitRequested() && !quit_) {
        quit_ = true;
        stop_ = 1;
    }
}

void ReplayViewer::Pace() {
    // Each frame lasts what it lasted when it was played, over the speed.
    shown_ += static_cast<double>(engine::Time::unscaledDeltaTime()) / speed_;
    const Clock::time_point due =
        start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(shown_));
    const Clock::time_point now = Clock::now();
    if (due > now)
        std::this_thread::sleep_until(due);
    else if (now - due > std::chrono::milliseconds(250)) {
        // Far behind (a slow machine at 4x): count from now rather than rush.
        start_ = now;
        shown_ = 0;
    }
}

}  // namespace Tindrel
