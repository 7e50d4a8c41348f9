#include "src/services/ServiceLinks.h"

#include "engine/prefs/SettingsStore.h"
#include "src/services/RunControl.h"
#include "src/services/ScreenControl.h"
#include "src/services/ServicesManager.h"

namespace Tindrel {

namespace {

template <class Service>
Service* Find(Service* (ServicesManager::*get)() const) {
    const ServicesManager* hub = ServicesManager::Instance();
    return hub ? (hub->*get)() : nullptr;
}

}  // namespace

SoundManager* ServiceLinks::Sound() { return Find(&ServicesManager::SoundManager); }
CoinManager* ServiceLinks::Coins() { return Find(&ServicesManager::CoinManager); }
AdManager* ServiceLinks::Ads() { return Find(&ServicesManager::AdManager); }
DailyRewardManager* ServiceLinks::DailyReward() { return Find(&ServicesManager::DailyRewardManager); }
LeaderboardManager* ServiceLinks::Leaderboard() { return Find(&ServicesManager::LeaderboardManager); }
ShareManager* ServiceLinks::Share() { return Find(&ServicesManager::ShareManager); }
CharacterContainer* ServiceLinks::Roster() { return Find(&ServicesManager::CharacterContainer); }

engine::SettingsStore* ServiceLinks::Store() { return engine::SettingsStore::Current(); }

void ServiceLinks::PlaySound(ClipOf clip) {
    if (SoundManager* sound = Sound()) sound->PlaySound((sound->*clip)());
}

void ServiceLinks::InstallScreens(engine::Ref<ScreenControl> screens) { screens_ = std::move(screens); }
ScreenControl* ServiceLinks::Screens() { return screens_.get(); }

void ServiceLinks::ShowView(ViewType viewType) {
    if (ScreenControl* screens = Screens()) screens->OnShowView(viewType);
}

std::optional<ViewType> ServiceLinks::ActiveView() {
    const ScreenControl* screens = Screens();
    return screens ? std::optional<ViewType>(screens->ActiveViewType()) : std::nullopt;
}

void ServiceLinks::InstallRun(engine::Ref<RunControl> run) { run_ = std::move(run); }
RunControl* ServiceLinks::Run() { return run_.get(); }

}  // namespace Tindrel
