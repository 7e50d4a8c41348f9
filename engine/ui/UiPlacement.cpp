#include "engine/ui/UiPlacement.h"

#include <algorithm>
#include <cmath>

#include <glm/mat2x2.hpp>

namespace engine {

bool UiPlacement::FromRoot(Vector2 root, Vector2* local) const {
    const glm::mat2 linear{Vector2(matrix[0]), Vector2(matrix[1])};
    const float det = glm::determinant(linear);
    if (std::fabs(det) < 1e-12f) return false;
    *local = glm::inverse(linear) * (root - Vector2(matrix[2]));
    return true;
}

Rect UiPlacement::RootBounds() const {
    const Vector2 corners[4] = {ToRoot(rect.min), ToRoot(Vector2(rect.min.x, rect.max.y)), ToRoot(rect.max),
                                ToRoot(Vector2(rect.max.x, rect.min.y))};
    Rect r(corners[0], corners[0]);
    for (const Vector2& c : corners) {
        r.min = glm::min(r.min, c);
        r.max = glm::max(r.max, c);
    }
    return r;
}

}  // namespace engine
