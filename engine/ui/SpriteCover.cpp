#include "engine/ui/SpriteCover.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

namespace {

// A run of cells along a row: [first, last).
struct Run {
    int first = 0;
    int last = 0;
    bool operator==(const Run&) const = default;
};

}  // namespace

std::vector<Rect> SpriteCover::Of(const Texture& texture, const Rect& uv) {
    const int tw = texture.width(), th = texture.height();
    const std::vector<uint8_t>& pixels = texture.pixels();
    if (tw <= 0 || th <= 0 || pixels.size() < size_t(tw) * size_t(th) * 4) return {};
    // The sprite's texels, left to right and bottom to top of the picture.
    const int x0 = int(std::floor(std::min(uv.min.x, uv.max.x) * float(tw)));
    const int x1 = int(std::ceil(std::max(uv.min.x, uv.max.x) * float(tw)));
    const int y0 = int(std::floor(std::min(uv.min.y, uv.max.y) * float(th)));
    const int y1 = int(std::ceil(std::max(uv.min.y, uv.max.y) * float(th)));
    const int w = x1 - x0, h = y1 - y0;
    if (w < kCells || h < kCells) return {};
    const bool flipX = uv.max.x < uv.min.x, flipY = uv.max.y < uv.min.y;
    // Picture coordinates (i right, j up from the sprite's bottom left) to the texture's texels.
    auto clearAt = [&](int i, int j) {
        if (i < 0 || j < 0 || i >= w || j >= h) return true;
        const int x = x0 + (flipX ? w - 1 - i : i), y = y0 + (flipY ? h - 1 - j : j);
        if (x < 0 || y < 0 || x >= tw || y >= th) return true;
        return pixels[(size_t(y) * size_t(tw) + size_t(x)) * 4 + 3] == 0;
    };
    auto edge = [](int cell, int size) { return cell * size / kCells; };
    // A cell is needed when any texel in it or one beyond its sides is set: a filtered read inside the
    // cell blends only those.
    auto needed = [&](int ci, int cj) {
        for (int j = edge(cj, h) - 1; j < edge(cj + 1, h) + 1; ++j)
            for (int i = edge(ci, w) - 1; i < edge(ci + 1, w) + 1; ++i)
                if (!clearAt(i, j)) return true;
        return false;
    };

    std::vector<Rect> cover;
    std::vector<Run> previous, runs;
    std::vector<size_t> previousRects, rects;
    float area = 0;
    for (int cj = 0; cj < kCells; ++cj) {
        runs.clear();
        for (int ci = 0; ci < kCells; ++ci) {
            if (!needed(ci, cj)) continue;
            if (!runs.empty() && runs.back().last == ci)
                ++runs.back().last;
            else
                runs.push_back({ci, ci + 1});
        }
        const float bottom = float(cj) / kCells, top = float(cj + 1) / kCells;
        rects.clear();
        if (runs == previous) {
            // The same runs as the row below: those rectangles grow up.
            for (size_t r : previousRects) cover[r].max.y = top;
            rects = previousRects;
        } else {
            for (const Run& run : runs) {
                rects.push_back(cover.size());
                cover.emplace_back(Vector2(float(run.first) / kCells, bottom),
                                   Vector2(float(run.last) / kCells, top));
            }
        }
        for (const Run& run : runs) area += float(run.last - run.first) / (kCells * kCells);
        std::swap(previous, runs);
        std::swap(previousRects, rects);
    }
    // A quarter of the square left out at least, or one quad is cheaper.
    if (area > 0.75f) return {};
    return cover;
}

}  // namespace engine
