#include "src/views/ViewServices.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/share/ShareSheet.h"
#include "engine/prefs/SettingsStore.h"
#include "src/model/StoredValues.h"
#include "src/services/AdManager.h"
#include "src/services/CoinManager.h"
#include "src/services/DailyRewardManager.h"
#include "src/services/RunControl.h"
#include "src/services/RunReplays.h"
#include "src/services/ServiceLinks.h"
#include "src/services/ShareManager.h"
#include "src/views/ViewManager.h"

namespace Tindrel {

void ViewServices::PlayButtonSound() { ServiceLinks::PlaySound(&SoundManager::Button); }

void ViewServices::PlayTickSound() { ServiceLinks::PlaySound(&SoundManager::Tick); }

void ViewServices::PlayUnlockSound() { ServiceLinks::PlaySound(&SoundManager::Unlock); }

int ViewServices::TotalCoins() {
    const CoinManager* coins = ServiceLinks::Coins();
    return coins ? coins->TotalCoins() : 0;
}

int ViewServices::CollectedCoins() {
    const CoinManager* coins = ServiceLinks::Coins();
    return coins ? coins->CollectedCoins() : 0;
}

int ViewServices::ShownTotalCoins() {
    const CoinManager* coins = ServiceLinks::Coins();
    return coins ? coins->ShownTotalCoins() : 0;
}

int ViewServices::ShownCollectedCoins() {
    const CoinManager* coins = ServiceLinks::Coins();
    return coins ? coins->ShownCollectedCoins() : 0;
}

void ViewServices::AddTotalCoins(int amount, float delay) {
    if (CoinManager* coins = ServiceLinks::Coins()) coins->IncreaseTotalCoins(amount, delay);
}

bool ViewServices::IsSoundOff() {
    const SoundManager* sound = ServiceLinks::Sound();
    return sound && sound->IsSoundOff();
}

bool ViewServices::IsMusicOff() {
    const SoundManager* sound = ServiceLinks::Sound();
    return sound && sound->IsMusicOff();
}

void ViewServices::ToggleSound() {
    if (SoundManager* sound = ServiceLinks::Sound()) sound->ToggleSound();
}

void ViewServices::ToggleMusic() {
    if (SoundManager* sound = ServiceLinks::Sound()) sound->ToggleMusic();
}

std::string ViewServices::LevelText() { return "Level: " + std::to_string(StoredValues::SavedLevel()); }

bool ViewServices::IsRewardedAdReady() {
    if (AdManager* ads = ServiceLinks::Ads()) return ads->IsRewardedAdReady();
    return false;
}

void ViewServices::ShowRewardedAd() {
    if (AdManager* ads = ServiceLinks::Ads()) ads->ShowRewardedAd();
}

bool ViewServices::IsDailyRewardAvailable() {
    DailyRewardManager* daily = ServiceLinks::DailyReward();
    return daily && daily->TimeRemainsTillNextReward() == 0;
}

std::string ViewServices::ShareScreenshot() {
    const ShareManager* share = ServiceLinks::Share();
    if (!share) return {};
    if (!engine::share::ShareSheet::Current()) return "Sharing isn't available here";
    const std::string folder = share->ShareScreenshot();
    if (folder.empty()) return "The share could not be saved";
    std::error_code ec;
    const bool picture = std::filesystem::is_regular_file(
        std::filesystem::path(folder) / ShareManager::kScreenshotFileName, ec);
    return (picture ? "Screenshot saved to " : "Share saved to ") + folder;
}

std::string ViewServices::OpenStorePage() {
    const ShareManager* share = ServiceLinks::Share();
    if (!share) return {};
    if (!engine::Application::OpenURL(share->AppUrl()))
        return "No browser is available to open " + share->AppUrl();
    return "Opening " + share->AppUrl() + " in the browser";
}

engine::Engine* ViewServices::Engine() { return engine::Engine::Current(); }

engine::SettingsStore* ViewServices::Store() { return engine::SettingsStore::Current(); }

const std::string& ViewServices::StorageNotice() {
    static const std::string kNone;
    const engine::SettingsStore* store = Store();
    return store ? store->Problem().notice() : kNone;
}

bool ViewServices::HasBestRun() {
    const RunReplays* replays = RunReplays::Current();
    return replays && RunLevel() > 0 && replays->HasBestRun(RunLevel());
}

void ViewServices::WatchBestRun() {
    if (RunReplays* replays = RunReplays::Current(); replays && RunLevel() > 0)
        replays->WatchBestRun(RunLevel());
}

DailyRewardManager* ViewServices::DailyReward() { return ServiceLinks::DailyReward(); }
LeaderboardManager* ViewServices::Leaderboard() { return ServiceLinks::Leaderboard(); }
CharacterContainer* ViewServices::Roster() { return ServiceLinks::Roster(); }

bool ViewServices::IsInRun() { return ServiceLinks::Run() != nullptr; }

int ViewServices::RunLevel() {
    const RunControl* run = ServiceLinks::Run();
    return run ? run->CurrentLevel() : 0;
}

bool ViewServices::IsRunRevived() {
    const RunControl* run = ServiceLinks::Run();
    return run && run->IsRevived();
}

bool ViewServices::IsLevelCompleted() {
    const RunControl* run = ServiceLinks::Run();
    return run && run->IngameState() == IngameState::Ingame_CompleteLevel;
}

std::optional<float> ViewServices::ReviveWaitTime() {
    const RunControl* run = ServiceLinks::Run();
    return run ? std::optional<float>(run->ReviveWaitTime()) : std::nullopt;
}

void ViewServices::PlayRun() {
    if (RunControl* run = ServiceLinks::Run()) run->PlayingGame();
}

void ViewServices::GameOver() {
    if (RunControl* run = ServiceLinks::Run()) run->GameOver();
}

ViewManager* ViewServices::Views() { return ViewManager::Instance.get(); }

void ViewServices::ShowView(ViewType viewType) {
    if (ViewManager* views = Views()) views->OnShowView(viewType);
}

}  // namespace Tindrel
