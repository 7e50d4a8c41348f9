#pragma once

#include "engine/core/Template.h"
#include "src/views/HomeViewController.h"

namespace Tindrel {

// The home screen over the showcase tank: the top bar with the settings button (SettingButton),
// the level and, on the right, the rate button (RateButton) and the purse; the title TINDREL; the
// settings panel under the settings button with the sound (SoundOnButton / SoundOffButton) and music
// (MusicOnButton / MusicOffButton) switches; the bottom bar with CharacterButton and
// LeaderboardButton on the left, the big PlayButton in the middle, RewardButton (with its
// WarningSign) and ShareButton on the right.
engine::Template<HomeViewController> HomeViewTemplate();

}  // namespace Tindrel
