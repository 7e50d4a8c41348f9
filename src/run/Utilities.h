#pragma once

#include <string>

#include "src/characters/CharacterParams.h"

namespace Tindrel {

// Small stateless helpers shared across the game.
class Utilities {
public:
    Utilities() = delete;

    // True once the player has closed the tutorial panel (the stored flag is exactly 1). With no
    // settings store the flag reads as absent, so the tutorial shows.
    static bool IsShowTutorial();

    // "hours:minutes:seconds" without leading zeros, for countdowns (3725 -> "1:2:5").
    static std::string SecondsToTimeFormat(double seconds);

    // Seconds between two shots; 0 bullets per minute gives +infinity, which never fires.
    static float CalculateRateOfFire(int bulletPerMinute);

    // Character look-ups, from the growth record under "CharacterConfigs/<charName>". The statistics
    // at a level (one above the record's highest counts as the highest), at the highest level (the
    // full scale screens and the tank measure against), and whether a level is the highest.
    static CharacterParams GetCharacterParamsConfiguration(const std::string& charName, int level);
    static CharacterParams GetMaxCharacterParamsConfiguration(const std::string& charName);
    static bool IsMaxLevel(const std::string& charName, int level);
};

}  // namespace Tindrel
