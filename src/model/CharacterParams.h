#pragma once

#include "src/model/CombatParams.h"

namespace Tindrel {

// A character's combat statistics at one level; the same record an enemy tank gets.
using CharacterParams = CombatParams;

}  // namespace Tindrel
