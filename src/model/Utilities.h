#pragma once

#include <memory>
#include <string>

#include "src/model/CharacterParams.h"
#include "src/model/EnemyParams.h"
#include "src/model/EnemyType.h"
#include "src/model/TowerLevel.h"

namespace Tindrel {

class TowerConfigurationObject;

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

    // An enemy type's statistics at a level, from its record under "EnemyConfigs/<Enemy_N>"; above
    // the record's maxLevel they stay at its highest.
    static EnemyParams GetEnemyParams(EnemyType enemyType, int level);

    // The record of a tower level, from "TowerConfigs/" and the level's name; null when the file is
    // missing or malformed (said once per level on stderr). A cached record costs no file read.
    static std::shared_ptr<const TowerConfigurationObject> GetTowerConfigurationObject(TowerLevel towerLevel);
};

}  // namespace Tindrel
