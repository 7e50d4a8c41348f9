#pragma once

#include "engine/ui/UiPlacement.h"

namespace engine {

// What a graphic needs to know to emit its triangles.
struct UiDrawContext {
    UiPlacement placement;
    float alpha = 1.f;          // product of the canvas groups above
    float pixelsPerUnit = 1.f;  // screen pixels per unit of the canvas (text picks its raster size)
    bool screenSpace = true;    // root space is pixels: text may snap to them
};

}  // namespace engine
