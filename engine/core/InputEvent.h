#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

// One input event as a device or a pilot queued it for the next frame.
struct InputEvent {
    enum Kind : uint8_t { Down, Move, Up, KeyDown, KeyUp, WheelStep };
    Kind kind = Down;
    int id = 0;
    Vector2 position{0};
};

}  // namespace engine
