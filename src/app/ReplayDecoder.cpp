#include "src/app/ReplayDecoder.h"

#include <bit>

namespace Tindrel {

bool ReplayDecoder::Need(size_t n) {
    if (!ok()) return false;
    if (size_ - at_ < n) {
        overrun = true;
        return false;
    }
    return true;
}

uint8_t ReplayDecoder::Byte() { return Need(1) ? data_[at_++] : 0; }

uint64_t ReplayDecoder::Varint() {
    uint64_t v = 0;
    for (int shift = 0; shift < 70; shift += 7) {
        if (!Need(1)) return 0;
        const uint8_t b = data_[at_++];
        v |= static_cast<uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return v;
    }
    malformed = true;
    return 0;
}

uint64_t ReplayDecoder::Fixed64() {
    if (!Need(8)) return 0;
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(data_[at_++]) << (8 * i);
    return v;
}

float ReplayDecoder::Float() {
    if (!Need(4)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data_[at_++]) << (8 * i);
    return std::bit_cast<float>(v);
}

double ReplayDecoder::Double() { return std::bit_cast<double>(Fixed64()); }

void ReplayDecoder::String(std::string& out, size_t limit) {
    const uint64_t n = Varint();
    if (!ok()) return;
    if (n > limit) {
        malformed = true;
        return;
    }
    if (!Need(static_cast<size_t>(n))) return;
    out.assign(reinterpret_cast<const char*>(data_ + at_), static_cast<size_t>(n));
    at_ += static_cast<size_t>(n);
}

}  // namespace Tindrel
