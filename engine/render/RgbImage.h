#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// An 8-bit RGB picture, rows from the top (as PNG files store them).
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 3

    // The pixel at column x, row y from the top, in 0..1.
    Color At(int x, int y) const {
        const uint8_t* p =
            &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
        return Color(float(p[0]) / 255.f, float(p[1]) / 255.f, float(p[2]) / 255.f);
    }
};

}  // namespace engine
