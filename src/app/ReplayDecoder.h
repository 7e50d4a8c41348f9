#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Tindrel {

// Reads what a ReplayEncoder wrote, from a span of bytes. Reading past the end, or a varint longer
// than ten bytes, sets `overrun` or `malformed` and answers zeros from then on, so a damaged file is
// told apart from a cut one and nothing reads outside the span.
class ReplayDecoder {
public:
    ReplayDecoder(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t Byte();
    uint64_t Varint();
    int64_t Signed() {
        const uint64_t v = Varint();
        return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
    }
    uint64_t Fixed64();
    float Float();
    double Double();
    // A string of at most `limit` bytes; a longer length marks the file malformed.
    void String(std::string& out, size_t limit = 1u << 24);

    size_t position() const { return at_; }
    bool atEnd() const { return at_ >= size_; }
    bool ok() const { return !overrun && !malformed; }

    bool overrun = false;
    bool malformed = false;

private:
    bool Need(size_t n);

    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace Tindrel
