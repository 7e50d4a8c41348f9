#pragma once

#include <chrono>
#include <csignal>
#include <memory>
#include <string>

#include "engine/platform/EventPump.h"
#include "engine/render/RgbImage.h"

namespace engine {
class Engine;
class EngineSystem;
class Text;
class Window;
}  // namespace engine

namespace Tindrel {

// Shows a replay as it plays, after every frame: presents it (in a window, at the recorded pace, with
// a "REPLAY" badge; Space pauses, the right and left arrows go faster and slower between 1x, 2x and
// 4x, Escape or closing the window ends it) and, with a frames folder, writes each frame as
// frame-000001.png and on, a sequence a video tool can take. Offscreen it runs as fast as it can.
class ReplayViewer {
public:
    // Closing the window sets `stop`, which ends the playback loop. The frames before `watchFrom` (a
    // kept run's session before it) are played through unseen, with the renderer taken out meanwhile.
    ReplayViewer(engine::Engine& engine, engine::Window& window, engine::EngineSystem& renderer,
                 std::string framesDir, volatile std::sig_atomic_t& stop, int watchFrom);
    ReplayViewer(const ReplayViewer&) = delete;
    ReplayViewer& operator=(const ReplayViewer&) = delete;
    ~ReplayViewer();

    // After each frame of the replay.
    void AfterStep();
    // The viewer closed the window: the playback stops where it is.
    bool quit() const { return quit_; }
    // Frames written to the folder; false once one could not be written.
    int framesWritten() const { return written_; }
    bool writeFailed() const { return writeFailed_; }

private:
    void OnKey(engine::Key key);
    void ShowBadge();
    void Pace();

    engine::Engine& engine_;
    engine::Window& window_;
    engine::EngineSystem& renderer_;
    std::string framesDir_;
    engine::EventPump pump_;
    engine::Text* badge_ = nullptr;
    engine::RgbImage image_;
    int speed_ = 1;
    bool paused_ = false;
    bool redraw_ = false;
    bool quit_ = false;
    volatile std::sig_atomic_t& stop_;
    int steps_ = 0;
    int watchFrom_ = 0;
    int written_ = 0;
    bool writeFailed_ = false;
    // The recorded time shown so far at the chosen speed, against the wall clock.
    std::chrono::steady_clock::time_point start_;
    double shown_ = 0;
};

}  // namespace Tindrel
