#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/app/ReplayHeader.h"

namespace Tindrel {

// A replay as stored: the magic "TNDREPLY", the format version (2 bytes), the header, the records
// (ReplayFrameCodec) ending in an End record, and a 64-bit FNV-1a digest of every byte before it.
// Load reads the whole file once and checks all of it before anything plays, so a file that was cut
// short, damaged, of another format or made by another build is refused with the reason, never played.
class ReplayFile {
public:
    static constexpr char kMagic[8] = {'T', 'N', 'D', 'R', 'E', 'P', 'L', 'Y'};
    static constexpr uint16_t kVersion = 1;

    enum class Problem { None, Unreadable, NotAReplay, OtherVersion, Truncated, Damaged, OtherBuild };

    // False with problem() and a one-line message naming the file.
    bool Load(const std::string& path, std::string& message);
    // The same check of bytes in memory; `name` stands for the file in the message, `build` for the
    // build that plays it (this program's).
    bool Check(std::vector<uint8_t> bytes, const std::string& name, std::string& message,
               const std::string& build);

    Problem problem() const { return problem_; }
    const ReplayHeader& header() const { return header_; }
    // Frames recorded, the first one worth watching (a kept best run starts there) and the digest of
    // the recorded report (0: none).
    uint32_t frames() const { return frames_; }
    uint32_t watchFrom() const { return watchFrom_; }
    uint64_t reportDigest() const { return reportDigest_; }
    // The records, from the first frame to the End record.
    const uint8_t* records() const { return bytes_.data() + recordsAt_; }
    size_t recordsSize() const { return bytes_.size() - 8 - recordsAt_; }

    static uint64_t Digest(const uint8_t* data, size_t size, uint64_t from = kDigestStart);
    static constexpr uint64_t kDigestStart = 0xcbf29ce484222325ULL;

private:
    // Walks the records as a player would; false when they do not end in an End record.
    bool WalkRecords(class ReplayDecoder& in);

    std::vector<uint8_t> bytes_;
    size_t recordsAt_ = 0;
    ReplayHeader header_;
    Problem problem_ = Problem::None;
    uint32_t frames_ = 0;
    uint32_t watchFrom_ = 0;
    uint64_t reportDigest_ = 0;
};

}  // namespace Tindrel
