#pragma once

#include "src/model/CombatParams.h"

namespace Tindrel {

// The statistics of one enemy tank's life; the same record the player's character gets.
using EnemyParams = CombatParams;

}  // namespace Tindrel
