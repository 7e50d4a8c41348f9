#include "src/characters/CharacterServices.h"

#include "engine/prefs/SettingsStore.h"
#include "src/characters/CharacterScreen.h"
#include "src/services/CoinManager.h"
#include "src/services/ServiceLinks.h"

namespace Tindrel {

void CharacterServices::PlayButtonSound() { ServiceLinks::PlaySound(&SoundManager::Button); }
void CharacterServices::PlayUnlockSound() { ServiceLinks::PlaySound(&SoundManager::Unlock); }

void CharacterServices::RemoveTotalCoins(int amount, float delay) {
    if (CoinManager* coins = ServiceLinks::Coins()) coins->RemoveTotalCoins(amount, delay);
}

const CharacterContainer* CharacterServices::Roster() { return ServiceLinks::Roster(); }

engine::SettingsStore* CharacterServices::Store() { return engine::SettingsStore::Current(); }

void CharacterServices::ShowCharacterView() { ServiceLinks::ShowView(ViewType::CHARACTER_VIEW); }

void CharacterServices::InstallScreen(engine::Ref<CharacterScreen> screen) { screen_ = std::move(screen); }
CharacterScreen* CharacterServices::Screen() { return screen_.get(); }

}  // namespace Tindrel
