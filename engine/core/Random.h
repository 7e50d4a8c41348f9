#pragma once

#include <cstdint>

namespace engine {

// The one seedable random source of the game (PCG32), so a seed replays a run exactly.
class Random {
public:
    static void InitState(uint64_t seed);
    // Integer in [min, max): the maximum is never drawn; equal (or inverted) ends give the minimum.
    static int Range(int min, int max);
    // Real in [min, max], both ends possible.
    static float Range(float min, float max);
    // Real in [0, 1], both ends possible.
    static float value();
    // Passes when a draw from 0 to 1 inclusive is at most the frequency.
    static bool Chance(float frequency) { return value() <= frequency; }
    static uint32_t NextUInt();

private:
    static inline uint64_t state_ = 0x853c49e6748fea9bULL;
    static inline uint64_t inc_ = 0xda3e39cb94b95bdbULL;
};

}  // namespace engine
