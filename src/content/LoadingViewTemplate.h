#pragma once

#include "engine/core/Template.h"
#include "src/views/LoadingViewController.h"

namespace Tindrel {

// The loading screen: the game's emblem and name over a dark gradient, a progress bar with its
// percentage, and a tip.
engine::Template<LoadingViewController> LoadingViewTemplate();

}  // namespace Tindrel
