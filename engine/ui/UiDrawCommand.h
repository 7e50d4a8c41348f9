#pragma once

#include <cstdint>

#include "engine/ui/Rect.h"

namespace engine {

class Texture;

// A run of triangles with one texture and one clip rectangle (pixels).
struct UiDrawCommand {
    Texture* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clipped = false;
    Rect clip;
};

}  // namespace engine
