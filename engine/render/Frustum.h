#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"

namespace engine {

// The six planes of a view-projection matrix, to skip what lies wholly outside the view.
class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection);
    bool Intersects(const Bounds& b) const;

private:
    Vector4 planes_[6];
};

}  // namespace engine
