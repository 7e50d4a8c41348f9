#include "src/views/ViewServices.h"

#include "engine/platform/Application.h"
#include "src/run/StoredValues.h"
#include "src/services/AdManager.h"
#include "src/services/CoinManager.h"
#include "src/services/DailyRewardManager.h"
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

void ViewServices::ShareScreenshot() {
    if (const ShareManager* share = Find(&ServicesManager::ShareManager)) share->ShareScreenshot();
}

void ViewServices::OpenStorePage() {
    if (const ShareManager* share = Find(&ServicesManager::ShareManager))
        engine::Application::OpenURL(share->AppUrl());
}

}  // namespace Tindrel
