#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ReplayTap.h"
#include "src/app/ReplayDecoder.h"
#include "src/app/ReplayFrame.h"
#include "src/app/ReplayFrameCodec.h"

namespace Tindrel {

class ReplayFile;

// Plays a checked replay back into the engine: each frame gets the recorded frame time, clock, input,
// device changes, wall clock readings and network answers, and the live devices and network are shut
// out. The game is expected to ask for exactly what it asked for when recorded; the first time it
// does not (another reading, a frame too many, an answer nobody waits for), the player notes where,
// and the playback is reported as gone out of step.
class ReplayPlayer : public engine::ReplayTap {
public:
    // A replay cut from a longer session (a kept run: it has no recorded report) ends with its last
    // frame; what the game does after it is not held against it.
    explicit ReplayPlayer(const ReplayFile& file);
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    uint32_t framesPlayed() const { return played_; }
    uint32_t framesRecorded() const { return recorded_; }
    bool finishedFrames() const { return played_ >= recorded_; }
    // After the session's last code ran: everything recorded was asked for. False with where not.
    bool Finish(std::string& why);
    bool outOfStep() const { return !mismatch_.empty(); }
    const std::string& mismatch() const { return mismatch_; }

    bool playing() const override { return true; }
    void BeginStep(float& dt, double& realtime) override;
    void EndStep() override;
    void Input(engine::InputFeed feed) override;
    bool DevicePause(bool) override { return false; }
    bool DeviceScreen(int, int) override { return false; }
    double WallClock(double now) override;
    uint32_t HttpSent() override { return ++sent_; }
    void HttpFinished(const engine::HttpAnswer&) override {}
    bool HttpAnswerAtSend(uint32_t request, engine::HttpAnswer& answer) override;
    bool HttpAnswerDue(engine::HttpAnswer& answer) override;

private:
    // The record of the frame under way (or of what comes before the next one), read when first needed.
    ReplayFrame& Open();
    void OutOfStep(const std::string& what);
    // Whether everything in the open record was used.
    void CheckUsed();

    ReplayDecoder in_;
    ReplayFrameCodec codec_;
    ReplayFrame frame_;
    bool open_ = false;
    size_t clockUsed_ = 0;
    uint64_t httpUsed_ = 0;  // one bit per answer of the open record (the first 64)
    uint32_t played_ = 0;
    uint32_t recorded_ = 0;
    uint32_t sent_ = 0;
    bool cut_ = false;
    std::string mismatch_;
};

}  // namespace Tindrel
