#pragma once

#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

class Texture;

// Where a sprite's picture is: a few rectangles, in the sprite's own 0..1 coordinates (0,0 its bottom
// left corner), outside which every texel is clear, also as the filter blends in the texels around a
// point. An image drawn as these rectangles instead of one quad leaves out pixels that would show
// nothing: the software renderer shades every pixel of a quad, and a ring's hollow is most of its square.
class SpriteCover {
public:
    // Nothing when the clear part is too small to be worth the extra quads.
    static std::vector<Rect> Of(const Texture& texture, const Rect& uv);

    // Cells per side the sprite is cut into.
    static constexpr int kCells = 16;
};

}  // namespace engine
