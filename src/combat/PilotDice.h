#pragma once

#include <cstdint>

namespace Tindrel {

// The pilots' own random source (PCG32), apart from the game's, so a pilot's choices and slips never
// shift the game's draws and a seed replays the same choices.
class PilotDice {
public:
    explicit PilotDice(uint64_t seed) {
        state_ = 0;
        Next();
        state_ += seed ^ 0x5eed'9a1e'70c4'11adULL;
        Next();
    }

    // A real in [0, 1).
    double Value() { return double(Next() >> 8) * (1.0 / 16777216.0); }
    // Passes with the given chance.
    bool Chance(double chance) { return Value() < chance; }
    // A real in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * float(Value()); }

private:
    uint32_t Next() {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kIncrement;
        const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        return (shifted >> rot) | (shifted << ((32u - rot) & 31u));
    }

    static constexpr uint64_t kIncrement = 1442695040888963407ULL;
    uint64_t state_;
};

}  // namespace Tindrel
