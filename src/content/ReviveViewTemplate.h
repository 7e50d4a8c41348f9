#pragma once

#include "engine/core/Template.h"
#include "src/views/ReviveViewController.h"

namespace Tindrel {

// The revive offer over the dimmed run: a card with "CONTINUE?", the seconds left in a ring that
// empties as they run out, the pulsing ReviveButton (a rewarded advertisement) and the CloseButton
// ("NO THANKS") that ends the run.
engine::Template<ReviveViewController> ReviveViewTemplate();

}  // namespace Tindrel
