#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

// What a node of a UI tree inherits from the nodes above it.
struct UiNodeState {
    UiPlacement placement;
    float alpha = 1.f;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;  // root space of the canvas
};

}  // namespace engine
