#pragma once

#include "engine/core/Template.h"
#include "src/views/EndGameViewController.h"

namespace Tindrel {

// The end of a run over the dimmed track: at the top the caption (LevelCompletedText or
// LevelFailedText) on turning gold rays, the level and the purse; in the middle the coins of the run
// (CollectedCoinsPanel) with ClaimButton and DoubleCoinButton; at the bottom HomeButton, the play
// button (NextLevelButton after a completed level, ReplayLevelButton after a failed one),
// CharacterButton and ShareButton.
engine::Template<EndGameViewController> EndGameViewTemplate();

}  // namespace Tindrel
