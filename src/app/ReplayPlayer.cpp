#include "src/app/ReplayPlayer.h"

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "src/app/ReplayFile.h"

namespace Tindrel {

ReplayPlayer::ReplayPlayer(const ReplayFile& file)
    : in_(file.records(), file.recordsSize()),
      codec_(file.header().microseconds),
      recorded_(file.frames()),
      cut_(file.reportDigest() == 0) {
    frame_.input.reserve(64);
    if (file.header().screenWidth > 0 && file.header().screenHeight > 0)
        engine::Screen::SetSize(file.header().screenWidth, file.header().screenHeight);
    // The first frame's record holds the window's size from before the first scene was built.
    Open();
}

ReplayPlayer::~ReplayPlayer() {
    if (ReplayTap::Current() == this) ReplayTap::SetCurrent(nullptr);
}

void ReplayPlayer::OutOfStep(const std::string& what) {
    if (cut_ && played_ >= recorded_) return;
    if (mismatch_.empty()) mismatch_ = "frame " + std::to_string(played_ + 1) + ": " + what;
}

ReplayFrame& ReplayPlayer::Open() {
    if (open_) return frame_;
    open_ = true;
    clockUsed_ = 0;
    httpUsed_ = 0;
    // The file was walked whole when it was loaded, so a record that does not read is the end.
    if (!codec_.Decode(in_, frame_) || frame_.kind == ReplayFrame::Kind::End) {
        frame_.Clear();
        frame_.kind = ReplayFrame::Kind::End;
        return frame_;
    }
    // The drawable size changes before anything of the frame runs, as a window's does.
    for (const ReplayFrame::Device& d : frame_.device)
        if (d.kind == ReplayFrame::Device::Screen) engine::Screen::SetSize(d.a, d.b);
    return frame_;
}

void ReplayPlayer::BeginStep(float& dt, double& realtime) {
    ReplayFrame& f = Open();
    if (f.kind != ReplayFrame::Kind::Step) {
        OutOfStep("the game went on past the last recorded frame");
        return;
    }
    for (const ReplayFrame::Device& d : f.device)
        if (d.kind == ReplayFrame::Device::Pause)
            if (engine::Engine* engine = engine::Engine::Current()) engine->SetApplicationPaused(d.a != 0);
    dt = f.dt;
    realtime = f.realtime;
}

void ReplayPlayer::CheckUsed() {
    if (clockUsed_ != frame_.clock.size()) OutOfStep("the clock was read fewer times than when recorded");
    const size_t answers = frame_.http.size() < 64 ? frame_.http.size() : 64;
    if (httpUsed_ != (answers == 64 ? ~0ULL : (1ULL << answers) - 1))
        OutOfStep("a network answer was not waited for");
}

void ReplayPlayer::EndStep() {
    if (frame_.kind == ReplayFrame::Kind::Step) {
        CheckUsed();
        ++played_;
    }
    open_ = false;
}

bool ReplayPlayer::Finish(std::string& why) {
    if (!outOfStep()) {
        if (played_ < recorded_)
            OutOfStep("the game ended before the last recorded frame");
        else if (Open().kind == ReplayFrame::Kind::Tail)
            CheckUsed();
    }
    why = mismatch_;
    return mismatch_.empty();
}

void ReplayPlayer::Input(engine::InputFeed feed) {
    const ReplayFrame& f = Open();
    feed.queue.assign(f.input.begin(), f.input.end());
    feed.leftStick = f.leftStick;
    feed.rightStick = f.rightStick;
    feed.text = f.text;
}

double ReplayPlayer::WallClock(double now) {
    const ReplayFrame& f = Open();
    if (clockUsed_ >= f.clock.size()) {
        OutOfStep("the clock was read more often than when recorded");
        return f.clock.empty() ? now : f.clock.back();
    }
    return f.clock[clockUsed_++];
}

bool ReplayPlayer::HttpAnswerAtSend(uint32_t request, engine::HttpAnswer& answer) {
    const ReplayFrame& f = Open();
    for (size_t i = 0; i < f.http.size() && i < 64; ++i) {
        if (httpUsed_ & (1ULL << i) || !f.http[i].atSend || f.http[i].request != request) continue;
        httpUsed_ |= 1ULL << i;
        answer = f.http[i];
        return true;
    }
    return false;
}

bool ReplayPlayer::HttpAnswerDue(engine::HttpAnswer& answer) {
    const ReplayFrame& f = Open();
    for (size_t i = 0; i < f.http.size() && i < 64; ++i) {
        if (httpUsed_ & (1ULL << i) || f.http[i].atSend) continue;
        httpUsed_ |= 1ULL << i;
        answer = f.http[i];
        return true;
    }
    return false;
}

}  // namespace Tindrel
