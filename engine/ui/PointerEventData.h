#pragma once

#include "engine/math/Vector.h"

namespace engine {

// One pointer's event, in screen pixels with the origin at the bottom left.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0};
    Vector2 delta{0};
    Vector2 pressPosition{0};
    float scrollDelta = 0;  // wheel steps, positive away from the user
};

}  // namespace engine
