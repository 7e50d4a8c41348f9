#include "src/app/ReplayEncoder.h"

#include <bit>

namespace Tindrel {

void ReplayEncoder::Varint(uint64_t v) {
    while (v >= 0x80) {
        out_.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out_.push_back(static_cast<uint8_t>(v));
}

void ReplayEncoder::Fixed64(uint64_t v) {
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void ReplayEncoder::Float(float v) {
    const auto bits = std::bit_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void ReplayEncoder::Double(double v) { Fixed64(std::bit_cast<uint64_t>(v)); }

void ReplayEncoder::String(const std::string& s) {
    Varint(s.size());
    out_.insert(out_.end(), s.begin(), s.end());
}

}  // namespace Tindrel
