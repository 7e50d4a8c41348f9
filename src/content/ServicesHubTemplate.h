#pragma once

#include "engine/core/Template.h"
#include "src/services/ServicesManager.h"

namespace Tindrel {

// The persistent hub "ServicesManager" with the services that exist so far, each on its own child:
// "SoundManager" (with its "SoundSource" and "MusicSource"), "CoinManager", "CharacterContainer",
// "DailyRewardManager", "NotificationManager", "ShareManager", "LeaderboardManager" and "AdManager"
// (with its "AdNetworkController").
// Making the template loads every sound clip (assets/Sounds), builds the roster and reads
// assets/Advertising.json, so make it once
// and keep it; every clone shares the clips and the roster's templates.
engine::Template<ServicesManager> MakeServicesHubTemplate();

}  // namespace Tindrel
