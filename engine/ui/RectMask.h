#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips the drawing and the pointer hits of its subtree to its own rectangle (a scroll view's
// viewport). Clipping is by the rectangle's screen bounds, so it suits unrotated rectangles.
class RectMask : public Component {};

}  // namespace engine
