#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// One corner of a UI triangle.
struct UiVertex {
    Vector2 position;  // root space of the canvas
    Vector2 uv;
    Color color;
};

}  // namespace engine
