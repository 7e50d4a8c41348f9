#include "engine/core/Random.h"

namespace engine {

void Random::InitState(uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    NextUInt();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    const uint64_t pick = (static_cast<uint64_t>(NextUInt()) * span) >> 32u;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(pick));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    return static_cast<float>(NextUInt() >> 8u) / 16777215.f;
}

float Random::Range(float min, float max) {
    const float v = min + (max - min) * value();
    // Rounding must not step outside the range.
    if (min <= max) return v < min ? min : (v > max ? max : v);
    return v;
}

}  // namespace engine
