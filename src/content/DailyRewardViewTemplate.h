#pragma once

#include "engine/core/Template.h"
#include "src/views/DailyRewardViewController.h"

namespace Tindrel {

// The daily reward screen: a card over the dimmed home scene with the purse ("TotalCoinsText") and
// the "CloseButton" at its top corners, the row of day tiles ("DailyRewardItems", tiles from
// DailyRewardItemTemplate), and under them the next reward's coins ("RewardCoinText"), the
// "ClaimButton" over the countdown ("NextRewardTimeText") and the "FreeCoinsButton".
engine::Template<DailyRewardViewController> DailyRewardViewTemplate();

}  // namespace Tindrel
