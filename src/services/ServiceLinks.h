#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "src/model/ViewType.h"
#include "src/services/SoundManager.h"

namespace engine {
class SettingsStore;
}

namespace Tindrel {

class AdManager;
class CharacterContainer;
class CoinManager;
class DailyRewardManager;
class LeaderboardManager;
class RunControl;
class ScreenControl;
class ShareManager;

// What the hub's services ask of each other and of the layers above them, and the one place the
// hub is looked up. Each answer is null (or nothing happens) while the hub, that service, the
// screens or the run is missing, so a service in a bare test scene still works.
class ServiceLinks {
public:
    using ClipOf = const SoundManager::Clip& (SoundManager::*)() const;

    ServiceLinks() = delete;

    static SoundManager* Sound();
    static CoinManager* Coins();
    static AdManager* Ads();
    static DailyRewardManager* DailyReward();
    static LeaderboardManager* Leaderboard();
    static ShareManager* Share();
    static CharacterContainer* Roster();
    // The store the services keep their values in, looked up here only; null while there is none.
    static engine::SettingsStore* Store();
    // Plays one of the sound manager's clips: PlaySound(&SoundManager::Button).
    static void PlaySound(ClipOf clip);

    // The screens, installed by the view manager; null before it exists and once it is gone.
    static void InstallScreens(engine::Ref<ScreenControl> screens);
    static ScreenControl* Screens();
    static void ShowView(ViewType viewType);
    // The screen on show; none without screens.
    static std::optional<ViewType> ActiveView();

    // The run in play, installed by the run manager; null outside a run.
    static void InstallRun(engine::Ref<RunControl> run);
    static RunControl* Run();

private:
    static inline engine::Ref<ScreenControl> screens_;
    static inline engine::Ref<RunControl> run_;
};

}  // namespace Tindrel
