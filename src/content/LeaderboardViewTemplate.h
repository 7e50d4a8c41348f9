#pragma once

#include "engine/core/Template.h"
#include "src/views/LeaderboardItemController.h"
#include "src/views/LeaderboardViewController.h"

namespace Tindrel {

// The leaderboard screen: a card over a dim with the title, the close button (CloseButton) and one
// of three panels: the name entry (UsernameInputField, ConfirmButton, the error line), the board (a
// scroll list of rows and the player's own line at the bottom) or the "services unavailable" notice
// (with its BackButton).
engine::Template<LeaderboardViewController> LeaderboardViewTemplate();

// One row of the board: "#rank. name" on the left and "Level: n" on the right.
engine::Template<LeaderboardItemController> LeaderboardItemTemplate();

}  // namespace Tindrel
