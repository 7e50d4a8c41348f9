#include "engine/platform/WindowPlacement.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
constexpr double kShare = 0.8;
constexpr double kAspect = 16.0 / 9.0;
}  // namespace

WindowPlacement WindowPlacement::Fit(const WindowPlacement& usable) {
    double w = usable.width * kShare;
    double h = w / kAspect;
    if (h > usable.height * kShare) {
        h = usable.height * kShare;
        w = h * kAspect;
    }
    WindowPlacement p;
    p.width = std::max(kMinWidth, static_cast<int>(std::lround(w)));
    p.height = std::max(kMinHeight, static_cast<int>(std::lround(h)));
    p.x = usable.x + (usable.width - p.width) / 2;
    p.y = usable.y + (usable.height - p.height) / 2;
    return p;
}

bool WindowPlacement::Fits(const WindowPlacement& window, std::span<const WindowPlacement> displays) {
    if (window.width < kMinWidth || window.height < kMinHeight) return false;
    // Wide: a hand-edited file may hold numbers near the int's limits, whose sums would overflow.
    const int64_t cornerX = int64_t{window.x} + window.width / 4;
    const int64_t cornerY = int64_t{window.y} + window.height / 4;
    for (const WindowPlacement& d : displays) {
        const bool inside = window.x >= d.x && window.y >= d.y && cornerX <= int64_t{d.x} + d.width &&
                            cornerY <= int64_t{d.y} + d.height;
        if (inside && window.width <= d.width && window.height <= d.height) return true;
    }
    return false;
}

std::optional<WindowPlacement> WindowPlacement::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream words(text);
    WindowPlacement p;
    std::string extra;
    if (!(words >> p.x >> p.y >> p.width >> p.height) || (words >> extra)) return std::nullopt;
    return p;
}

bool WindowPlacement::Save(const std::string& path, const WindowPlacement& p, std::string& error) {
    // Written beside and renamed over, so a crash mid-write leaves the old placement.
    const std::string temporary = path + ".new";
    FILE* out = std::fopen(temporary.c_str(), "w");
    bool ok = out && std::fprintf(out, "%d %d %d %d\n", p.x, p.y, p.width, p.height) > 0;
    if (out && std::fclose(out) != 0) ok = false;
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        error = "cannot keep the window's place in " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
    }
    return ok;
}

}  // namespace engine
