#include "src/app/ReplayRecorder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "src/app/ReplayEncoder.h"
#include "src/app/ReplayFile.h"

namespace Tindrel {

namespace {
constexpr size_t kBlock = 64 * 1024;
}

ReplayRecorder::~ReplayRecorder() {
    if (ReplayTap::Current() == this) ReplayTap::SetCurrent(nullptr);
    if (file_) std::fclose(file_);
}

bool ReplayRecorder::Open(const std::string& path, const ReplayHeader& header, std::string& message) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
    file_ = std::fopen(path.c_str(), "wbe");
    if (!file_) {
        message = "cannot write the replay " + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    microseconds_ = header.microseconds;
    codec_ = ReplayFrameCodec(header.microseconds);
    buffer_.reserve(kBlock * 2);
    buffer_.insert(buffer_.end(), std::begin(ReplayFile::kMagic), std::end(ReplayFile::kMagic));
    buffer_.push_back(static_cast<uint8_t>(ReplayFile::kVersion & 0xff));
    buffer_.push_back(static_cast<uint8_t>(ReplayFile::kVersion >> 8));
    ReplayEncoder out(buffer_);
    header.Write(out);
    digest_ = ReplayFile::kDigestStart;
    open_.kind = ReplayFrame::Kind::Step;
    return Flush();
}

bool ReplayRecorder::Flush() {
    if (!file_ || buffer_.empty()) return !failed_;
    digest_ = ReplayFile::Digest(buffer_.data(), buffer_.size(), digest_);
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size() || std::fflush(file_) != 0) {
        if (!failed_) engine::Log::Say("cannot write the replay %s: %s", path_.c_str(), std::strerror(errno));
        failed_ = true;
    }
    written_ += buffer_.size();
    buffer_.clear();
    return !failed_;
}

void ReplayRecorder::Append(const ReplayFrame& frame) {
    ReplayEncoder out(buffer_);
    codec_.Encode(frame, out);
    if (buffer_.size() >= kBlock) Flush();
}

void ReplayRecorder::BeginStep(float& dt, double& realtime) {
    if (microseconds_) codec_.Quantize(dt, realtime);
    open_.dt = dt;
    open_.realtime = realtime;
}

void ReplayRecorder::EndStep() {
    if (!file_) return;
    open_.kind = ReplayFrame::Kind::Step;
    Append(open_);
    open_.Clear();
    ++frames_;
}

void ReplayRecorder::Input(engine::InputFeed feed) {
    open_.input.assign(feed.queue.begin(), feed.queue.end());
    open_.leftStick = feed.leftStick;
    open_.rightStick = feed.rightStick;
    open_.text = feed.text;
}

bool ReplayRecorder::DevicePause(bool paused) {
    open_.device.push_back({ReplayFrame::Device::Pause, paused ? 1 : 0, 0});
    return true;
}

bool ReplayRecorder::DeviceScreen(int width, int height) {
    open_.device.push_back({ReplayFrame::Device::Screen, width, height});
    return true;
}

double ReplayRecorder::WallClock(double now) {
    open_.clock.push_back(now);
    return now;
}

void ReplayRecorder::Ending(const ReplayFrame& tail, uint64_t digest, uint32_t watchFrom,
                            uint64_t reportDigest, std::vector<uint8_t>& out) const {
    ReplayFrameCodec codec = codec_;  // the tail is encoded against the stream's state
    ReplayEncoder enc(out);
    codec.Encode(tail, enc);
    ReplayFrame end;
    end.kind = ReplayFrame::Kind::End;
    end.frames = frames_;
    end.watchFrom = watchFrom;
    end.reportDigest = reportDigest;
    codec.Encode(end, enc);
    enc.Fixed64(ReplayFile::Digest(out.data(), out.size(), digest));
}

bool ReplayRecorder::Finish(uint64_t reportDigest, std::string& message) {
    if (!file_) return false;
    std::vector<uint8_t> ending;
    open_.kind = ReplayFrame::Kind::Tail;
    open_.input.clear();
    open_.text.clear();
    Ending(open_, ReplayFile::Digest(buffer_.data(), buffer_.size(), digest_), 0, reportDigest, ending);
    buffer_.insert(buffer_.end(), ending.begin(), ending.end());
    const bool ok = Flush();
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!ok || !closed) {
        message = "cannot write the replay " + path_;
        return false;
    }
    return true;
}

bool ReplayRecorder::CopyTo(const std::string& path, uint32_t watchFrom, std::string& message) {
    namespace fs = std::filesystem;
    if (!file_ || !Flush()) {
        message = "cannot write the replay " + path;
        return false;
    }
    std::error_code ec;
    if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string temp = path + ".tmp";
    fs::copy_file(path_, temp, fs::copy_options::overwrite_existing, ec);
    // The frame under way is left out: the copy ends with the last whole one.
    std::vector<uint8_t> ending;
    ReplayFrame tail;
    tail.kind = ReplayFrame::Kind::Tail;
    Ending(tail, digest_, watchFrom, 0, ending);
    std::FILE* out = ec ? nullptr : std::fopen(temp.c_str(), "abe");
    bool ok = out && std::fwrite(ending.data(), 1, ending.size(), out) == ending.size();
    if (out) ok = std::fclose(out) == 0 && ok;
    if (ok) fs::rename(temp, path, ec);
    if (!ok || ec) {
        fs::remove(temp, ec);
        message = "cannot keep the replay " + path;
        return false;
    }
    return true;
}

}  // namespace Tindrel
