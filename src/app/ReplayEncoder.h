#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tindrel {

// Appends a replay's values to a byte buffer: unsigned numbers as base-128 varints (small ones take a
// byte), signed ones zigzagged first, floats and doubles as their little-endian bits, so they come
// back exactly.
class ReplayEncoder {
public:
    explicit ReplayEncoder(std::vector<uint8_t>& out) : out_(out) {}

    void Byte(uint8_t v) { out_.push_back(v); }
    void Varint(uint64_t v);
    void Signed(int64_t v) { Varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
    void Fixed64(uint64_t v);
    void Float(float v);
    void Double(double v);
    void String(const std::string& s);

private:
    std::vector<uint8_t>& out_;
};

}  // namespace Tindrel
