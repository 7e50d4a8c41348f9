#pragma once

#include "engine/core/Ref.h"

namespace engine {
class SettingsStore;
}

namespace Tindrel {

class CharacterContainer;
class CharacterScreen;

// What the characters and their showroom ask of the hub's services and of the screens, each a
// no-op (or null) while the hub, that service or the screen is missing.
class CharacterServices {
public:
    CharacterServices() = delete;

    static void PlayButtonSound();
    static void PlayUnlockSound();
    // Takes a price from the purse, counting down after the delay.
    static void RemoveTotalCoins(int amount, float delay);
    static const CharacterContainer* Roster();

    // The store the roster keeps its choice, unlocks and levels in, looked up here only; null while
    // there is none.
    static engine::SettingsStore* Store();

    // Shows the character screen (closing the one before).
    static void ShowCharacterView();
    static void InstallScreen(engine::Ref<CharacterScreen> screen);
    static CharacterScreen* Screen();

private:
    static inline engine::Ref<CharacterScreen> screen_;
};

}  // namespace Tindrel
