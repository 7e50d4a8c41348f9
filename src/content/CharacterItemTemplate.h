#pragma once

#include "engine/core/Template.h"
#include "src/views/CharacterItemController.h"

namespace Tindrel {

// One entry of the character screen's list, "CharacterItem": a dark rounded tile that is the button,
// its frame ("Background", white, red while shown) and the character's icon ("Icon") in it. The view
// names its clones "CharacterItem0", "CharacterItem1", ... in roster order.
engine::Template<CharacterItemController> CharacterItemTemplate();

}  // namespace Tindrel
