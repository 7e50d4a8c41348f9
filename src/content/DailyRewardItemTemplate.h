#pragma once

#include "engine/core/Template.h"
#include "src/views/DailyRewardItemController.h"

namespace Tindrel {

// One day tile of the daily reward screen, "DailyRewardItem": "DAY n" on top ("RewardDayText"), a
// coin and the day's coins ("RewardedCoinText"), and over it all the "ClaimedPanel" with its check
// mark. The view names its clones "DailyRewardItem1", "DailyRewardItem2", ... by day.
engine::Template<DailyRewardItemController> DailyRewardItemTemplate();

}  // namespace Tindrel
