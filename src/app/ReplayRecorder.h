#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/ReplayTap.h"
#include "src/app/ReplayFrame.h"
#include "src/app/ReplayFrameCodec.h"
#include "src/app/ReplayHeader.h"

namespace Tindrel {

// Writes a replay as the game plays: the header at once, then one record per frame holding what came
// in from outside during it, streamed to the file in blocks. Finish writes what came after the last
// frame, the end and the digest; a file without them (the game was killed) is refused as cut short.
// CopyTo makes a finished replay of the session so far (a kept best run) while recording goes on.
class ReplayRecorder : public engine::ReplayTap {
public:
    ReplayRecorder() = default;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;
    ~ReplayRecorder() override;

    // Creates the file (and its folder) and writes the header; false with a message.
    bool Open(const std::string& path, const ReplayHeader& header, std::string& message);
    // Ends the file; `reportDigest` is the digest of the session's report without its timing.
    bool Finish(uint64_t reportDigest, std::string& message);
    // A complete replay of the frames so far, to be watched from frame `watchFrom` on.
    bool CopyTo(const std::string& path, uint32_t watchFrom, std::string& message);

    uint32_t frames() const { return frames_; }
    uint64_t bytesWritten() const { return written_ + buffer_.size(); }

    bool playing() const override { return false; }
    void BeginStep(float& dt, double& realtime) override;
    void EndStep() override;
    void Input(engine::InputFeed feed) override;
    bool DevicePause(bool paused) override;
    bool DeviceScreen(int width, int height) override;
    double WallClock(double now) override;
    uint32_t HttpSent() override { return ++sent_; }
    void HttpFinished(const engine::HttpAnswer& answer) override { open_.http.push_back(answer); }
    bool HttpAnswerAtSend(uint32_t, engine::HttpAnswer&) override { return false; }
    bool HttpAnswerDue(engine::HttpAnswer&) override { return false; }

private:
    void Append(const ReplayFrame& frame);
    bool Flush();
    // The tail, the End record and the digest after `digest` (the bytes so far), into `out`.
    void Ending(const ReplayFrame& tail, uint64_t digest, uint32_t watchFrom, uint64_t reportDigest,
                std::vector<uint8_t>& out) const;

    std::FILE* file_ = nullptr;
    std::string path_;
    bool microseconds_ = false;
    ReplayFrameCodec codec_{false};
    ReplayFrame open_;
    std::vector<uint8_t> buffer_;
    uint64_t digest_ = 0;
    uint64_t written_ = 0;
    uint32_t frames_ = 0;
    uint32_t sent_ = 0;
    bool failed_ = false;
};

}  // namespace Tindrel
