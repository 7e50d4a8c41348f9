#pragma once

#include <glm/mat3x3.hpp>

#include "engine/math/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

// Where a UI element ended up: its rectangle in its own units (relative to its pivot) and the
// 2D affine map from those units to its canvas's root space (pixels for a screen-space canvas,
// canvas units for a world-space one).
struct UiPlacement {
    Rect rect;
    glm::mat3 matrix{1.f};

    Vector2 ToRoot(Vector2 local) const {
        const glm::vec3 p = matrix * glm::vec3(local, 1.f);
        return Vector2(p.x, p.y);
    }
    // Local point under a root-space point; false when the map is degenerate (scale 0).
    bool FromRoot(Vector2 root, Vector2* local) const;
    // True when the map only scales and translates, so drawn edges can snap to pixels.
    bool axisAligned() const { return matrix[0][1] == 0.f && matrix[1][0] == 0.f; }
    // Bounding box of the rectangle in root space.
    Rect RootBounds() const;
};

}  // namespace engine
