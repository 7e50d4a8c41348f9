#pragma once

#include "engine/math/Vector.h"

namespace engine {

// An axis-aligned rectangle by its corners.
struct Rect {
    Vector2 min{0};
    Vector2 max{0};

    constexpr Rect() = default;
    constexpr Rect(Vector2 lo, Vector2 hi) : min(lo), max(hi) {}
    static constexpr Rect FromPositionSize(Vector2 position, Vector2 size) {
        return Rect(position, position + size);
    }

    constexpr float width() const { return max.x - min.x; }
    constexpr float height() const { return max.y - min.y; }
    constexpr Vector2 size() const { return max - min; }
    constexpr Vector2 center() const { return (min + max) * 0.5f; }
    // Point at normalised coordinates (0,0 the min corner, 1,1 the max corner).
    constexpr Vector2 PointAt(Vector2 normalized) const { return min + size() * normalized; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    constexpr bool empty() const { return !(max.x > min.x && max.y > min.y); }
    constexpr Rect Intersect(const Rect& o) const {
        Rect r(Vector2(min.x > o.min.x ? min.x : o.min.x, min.y > o.min.y ? min.y : o.min.y),
               Vector2(max.x < o.max.x ? max.x : o.max.x, max.y < o.max.y ? max.y : o.max.y));
        if (r.max.x < r.min.x) r.max.x = r.min.x;
        if (r.max.y < r.min.y) r.max.y = r.min.y;
        return r;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
