#pragma once

#include "engine/core/Template.h"
#include "src/views/CharacterViewController.h"

namespace Tindrel {

// The character screen over the showroom: the close button ("CloseButton") and the purse
// ("TotalCoinsText") at the top, the scrolling list of characters on the left ("CharacterList",
// entries from CharacterItemTemplate), the shown character's name, level and five statistic bars on
// the right with the buttons under them ("UnlockButton", "UpgradeButton" or the "MaxLevelPanel",
// "SelectButton"), and the "LockedPanel" marker by the tank while it is locked.
engine::Template<CharacterViewController> CharacterViewTemplate();

}  // namespace Tindrel
