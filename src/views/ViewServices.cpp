#include "src/views/ViewServices.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/Application.h"
#include "engine/platform/share/ShareSheet.h"
#include "engine/prefs/SettingsStore.h"
#include "src/model/StoredValues.h"
#include "src/run/IngameManager.h"
#include "src/services/AdManager.h"
#include "src/services/CoinManager.h"
#include "src/services/DailyRewardManager.h"
#include "src/services/RunReplays.h"
#include "src/services/ServicesManager.h"
#include "src/services/ShareManager.h"
#include "src/services/SoundManager.h"

namespace Tindrel {

namespace {

template <class Service>
Service* Find(Service* (ServicesManager::*get)() const) {
    const ServicesManager* hub = ServicesManager::Instance();
    return hub ? (hub->*get)() : nullptr;
}

}  // namespace

void ViewServices::PlayButtonSound() {
    if (SoundManager* sound = Find(&ServicesManager::SoundManager)) sound->PlaySound(sound->Button());
}

void ViewServices::PlayTickSound() {
    if (SoundManager* sound = Find(&ServicesManager::SoundManager)) sound->PlaySound(sound->Tick());
}

void ViewServices::PlayUnlockSound() {
    if (SoundManager* sound = Find(&ServicesManager::SoundManager)) sound->PlaySound(sound->Unlock());
}

int ViewServices::TotalCoins() {
    const CoinManager* coins = Find(&ServicesManager::CoinManager);
    return coins ? coins->TotalCoins() : 0;
}

int ViewServices::CollectedCoins() {
    const CoinManager* coins = Find(&ServicesManager::CoinManager);
    return coins ? coins->CollectedCoins() : 0;
}

int ViewServices::ShownTotalCoins() {
    const CoinManager* coins = Find(&ServicesManager::CoinManager);
    return coins ? coins->ShownTotalCoins() : 0;
}

int ViewServices::ShownCollectedCoins() {
    const CoinManager* coins = Find(&ServicesManager::CoinManager);
    return coins ? coins->ShownCollectedCoins() : 0;
}

bool ViewServices::IsSoundOff() {
    const SoundManager* sound = Find(&ServicesManager::SoundManager);
    return sound && sound->IsSoundOff();
}

bool ViewServices::IsMusicOff() {
    const SoundManager* sound = Find(&ServicesManager::SoundManager);
    return sound && sound->IsMusicOff();
}

void ViewServices::ToggleSound() {
    if (SoundManager* sound = Find(&ServicesManager::SoundManager)) sound->ToggleSound();
}

void ViewServices::ToggleMusic() {
    if (SoundManager* sound = Find(&ServicesManager::SoundManager)) sound->ToggleMusic();
}

std::string ViewServices::LevelText() { return "Level: " + std::to_string(StoredValues::SavedLevel()); }

bool ViewServices::IsRewardedAdReady() {
    if (AdManager* ads = Find(&ServicesManager::AdManager)) return ads->IsRewardedAdReady();
    return false;
}

void ViewServices::ShowRewardedAd() {
    if (AdManager* ads = Find(&ServicesManager::AdManager)) ads->ShowRewardedAd();
}

bool ViewServices::IsDailyRewardAvailable() {
    DailyRewardManager* daily = Find(&ServicesManager::DailyRewardManager);
    return daily && daily->TimeRemainsTillNextReward() == 0;
}

std::string ViewServices::ShareScreenshot() {
    const ShareManager* share = Find(&ServicesManager::ShareManager);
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
    const ShareManager* share = Find(&ServicesManager::ShareManager);
    if (!share) return {};
    if (!engine::Application::OpenURL(share->AppUrl()))
        return "No browser is available to open " + share->AppUrl();
    return "Opening " + share->AppUrl() + " in the browser";
}

const std::string& ViewServices::StorageNotice() {
    static const std::string kNone;
    const engine::SettingsStore* store = engine::SettingsStore::Current();
    return store ? store->Problem().notice() : kNone;
}

namespace {
int LevelJustPlayed() {
    const IngameManager* run = IngameManager::Instance();
    return run ? run->CurrentLevel() : 0;
}
}  // namespace

bool ViewServices::HasBestRun() {
    const RunReplays* replays = RunReplays::Current();
    return replays && LevelJustPlayed() > 0 && replays->HasBestRun(LevelJustPlayed());
}

void ViewServices::WatchBestRun() {
    if (RunReplays* replays = RunReplays::Current(); replays && LevelJustPlayed() > 0)
        replays->WatchBestRun(LevelJustPlayed());
}

}  // namespace Tindrel
