#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Matrix4& m) {
    // Gribb and Hartmann: each plane is the fourth row plus or minus one of the others.
    const Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_[0] = row3 + row0;
    planes_[1] = row3 - row0;
    planes_[2] = row3 + row1;
    planes_[3] = row3 - row1;
    planes_[4] = row3 + row2;
    planes_[5] = row3 - row2;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const Vector4& p : planes_) {
        const Vector3 n(p);
        // The box corner farthest along the plane's normal.
        const float reach =
            std::fabs(n.x) * b.extents.x + std::fabs(n.y) * b.extents.y + std::fabs(n.z) * b.extents.z;
        if (glm::dot(n, b.center) + p.w + reach < 0) return false;
    }
    return true;
}

}  // namespace engine
