#pragma once

#include "src/run/CombatParams.h"

namespace Tindrel {

// The statistics of one enemy tank's life; the same record the player's character gets.
using EnemyParams = CombatParams;

}  // namespace Tindrel
