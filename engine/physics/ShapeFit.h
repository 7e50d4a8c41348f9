#pragma once

// Sizing of Bullet shapes, shared by colliders and query shapes. Internal to engine/physics.

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"

namespace engine::ShapeFit {

// Bullet rounds convex shapes by a margin. Boxes and hulls keep theirs inside the geometry, so
// surfaces stay where they are authored and only edges round off by this much.
constexpr float kMargin = 0.01f;
constexpr float kMinExtent = 1e-4f;

// Makes the box exactly these half extents, with a margin that thin boxes can hold.
inline void FitBox(btBoxShape& box, const Vector3& halfExtents) {
    Vector3 half = glm::max(glm::abs(halfExtents), Vector3(kMinExtent));
    if (!std::isfinite(half.x + half.y + half.z)) half = Vector3(kMinExtent);
    const float margin = std::min(kMargin, 0.25f * std::min({half.x, half.y, half.z}));
    box.setMargin(margin);
    box.setImplicitShapeDimensions(BulletMath::ToBt(half - Vector3(margin)));
}

}  // namespace engine::ShapeFit
