#pragma once

#include "engine/core/Template.h"
#include "src/views/IngameViewController.h"

namespace Tindrel {

// The in-game HUD: the player card (icon, level, health) and the statistics at the top left, the
// magnet and shield timers at the top right, the hull and turret joysticks in the bottom corners,
// and over everything the first run's tutorial with its "GOT IT!" button (CloseTutorialButton).
engine::Template<IngameViewController> HudTemplate();

}  // namespace Tindrel
