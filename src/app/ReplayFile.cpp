#include "src/app/ReplayFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/platform/BuildIdentity.h"
#include "src/app/ReplayDecoder.h"
#include "src/app/ReplayFrameCodec.h"

namespace Tindrel {

namespace {
constexpr size_t kDigestBytes = 8;
constexpr size_t kLeadBytes = sizeof ReplayFile::kMagic + 2;
}  // namespace

uint64_t ReplayFile::Digest(const uint8_t* data, size_t size, uint64_t from) {
    uint64_t h = from;
    for (size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 0x100000001b3ULL;
    }
    return h;
}

bool ReplayFile::Load(const std::string& path, std::string& message) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem_ = Problem::Unreadable;
        message = "cannot read the replay " + path;
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        problem_ = Problem::Unreadable;
        message = "cannot read the replay " + path;
        return false;
    }
    return Check(std::move(bytes), path, message, engine::BuildIdentity::OfThisProgram());
}

bool ReplayFile::WalkRecords(ReplayDecoder& in) {
    ReplayFrameCodec codec(header_.microseconds);
    ReplayFrame frame;
    uint32_t steps = 0;
    bool tail = false;
    while (codec.Decode(in, frame)) {
        if (frame.kind == ReplayFrame::Kind::End) {
            frames_ = frame.frames;
            watchFrom_ = frame.watchFrom;
            reportDigest_ = frame.reportDigest;
            // The digest follows at once, and the count matches what was walked.
            if (!in.atEnd() || steps != frames_) {
                in.malformed = true;
                return false;
            }
            return true;
        }
        if (tail) break;  // nothing but the end may follow the tail
        if (frame.kind == ReplayFrame::Kind::Tail)
            tail = true;
        else
            ++steps;
    }
    if (in.ok()) in.malformed = true;
    return false;
}

bool ReplayFile::Check(std::vector<uint8_t> bytes, const std::string& name, std::string& message,
                       const std::string& build) {
    bytes_ = std::move(bytes);
    problem_ = Problem::None;
    const auto refuse = [&](Problem p, const std::string& why) {
        problem_ = p;
        message = "refused the replay " + name + ": " + why;
        return false;
    };
    if (bytes_.size() < sizeof kMagic || std::memcmp(bytes_.data(), kMagic, sizeof kMagic) != 0)
        return bytes_.size() < sizeof kMagic &&
                       (bytes_.empty() || std::memcmp(bytes_.data(), kMagic, bytes_.size()) == 0)
                   ? refuse(Problem::Truncated, "it is cut short")
                   : refuse(Problem::NotAReplay, "it is not a Tindrel replay");
    if (bytes_.size() < kLeadBytes + kDigestBytes) return refuse(Problem::Truncated, "it is cut short");
    const uint16_t version = static_cast<uint16_t>(bytes_[8] | (bytes_[9] << 8));
    if (version != kVersion)
        return refuse(Problem::OtherVersion, "it has format version " + std::to_string(version) +
                                                 " and this build reads version " + std::to_string(kVersion));

    const size_t body = bytes_.size() - kDigestBytes;
    uint64_t stored = 0;
    for (size_t i = 0; i < kDigestBytes; ++i) stored |= static_cast<uint64_t>(bytes_[body + i]) << (8 * i);
    const bool intact = Digest(bytes_.data(), body) == stored;

    // Walked also when the digest fails, to tell a cut file (it runs out) from a damaged one.
    ReplayDecoder in(bytes_.data() + kLeadBytes, body - kLeadBytes);
    const bool header = header_.Read(in);
    recordsAt_ = kLeadBytes + in.position();
    const bool records = header && WalkRecords(in);
    if (!intact || !records) {
        if (!intact && in.overrun) return refuse(Problem::Truncated, "it is cut short");
        return refuse(Problem::Damaged, intact ? "its frames do not read" : "its checksum does not match");
    }
    if (header_.buildId != build)
        return refuse(Problem::OtherBuild, "it was recorded by another build of the game (" +
                                               header_.buildId.substr(0, 12) + ", this is " +
                                               build.substr(0, 12) + "), which would not play it the same");
    return true;
}

}  // namespace Tindrel
