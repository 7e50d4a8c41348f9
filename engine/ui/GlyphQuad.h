#pragma once

#include "engine/math/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

// One glyph of an atlas, in atlas pixels with y up, relative to the pen on the baseline.
struct GlyphQuad {
    Vector2 min{0};
    Vector2 max{0};
    Rect uv;
    bool visible = false;
};

}  // namespace engine
