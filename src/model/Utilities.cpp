#include "src/model/Utilities.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/prefs/SettingsStore.h"
#include "src/model/CharacterConfigurationObject.h"
#include "src/model/EnemyConfigurationObject.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/model/TowerConfigurationObject.h"

namespace Tindrel {

bool Utilities::IsShowTutorial() {
    const engine::SettingsStore* store = engine::SettingsStore::Current();
    return store && store->GetInt(PlayerPrefsKeys::PPK_TUTORIAL, 0) == 1;
}

std::string Utilities::SecondsToTimeFormat(double seconds) {
    // Truncate toward zero; out-of-range input is pinned to the int range rather than undefined.
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    const int whole = std::isnan(seconds) ? 0 : static_cast<int>(std::fmax(kMin, std::fmin(kMax, seconds)));
    const int hours = whole / 3600;
    const int minutes = whole % 3600 / 60;
    // The seconds field comes from the real input: remainder with the input's sign, then rounded
    // half to even (the default rounding mode).
    const double remainder = std::fmod(seconds, 60.0);
    const long long secondsField = std::isfinite(remainder) ? std::llrint(remainder) : 0;
    return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(secondsField);
}

float Utilities::CalculateRateOfFire(int bulletPerMinute) {
    return 60.f / static_cast<float>(bulletPerMinute);
}

CharacterParams Utilities::GetCharacterParamsConfiguration(const std::string& charName, int level) {
    return CharacterConfigurationObject::Find(charName).ParamsAtLevel(level);
}

CharacterParams Utilities::GetMaxCharacterParamsConfiguration(const std::string& charName) {
    const CharacterConfigurationObject& record = CharacterConfigurationObject::Find(charName);
    return record.ParamsAtLevel(record.MaxLevel());
}

bool Utilities::IsMaxLevel(const std::string& charName, int level) {
    return level >= CharacterConfigurationObject::Find(charName).MaxLevel();
}

std::shared_ptr<const TowerConfigurationObject> Utilities::GetTowerConfigurationObject(
    TowerLevel towerLevel) {
    // Whole paths as constants, so a look-up of a cached record builds no string.
    static constexpr std::array<std::string_view, kTowerLevelNames.size()> kPaths{
        "TowerConfigs/LEVEL_1", "TowerConfigs/LEVEL_2", "TowerConfigs/LEVEL_3", "TowerConfigs/LEVEL_4",
        "TowerConfigs/LEVEL_5", "TowerConfigs/LEVEL_6", "TowerConfigs/LEVEL_7", "TowerConfigs/LEVEL_8",
        "TowerConfigs/LEVEL_9", "TowerConfigs/LEVEL_10"};
    static std::array<bool, kPaths.size()> reported{};
    const auto index = static_cast<size_t>(towerLevel);
    if (index >= kPaths.size()) return nullptr;
    const std::string_view path = kPaths[index];
    try {
        if (auto record = engine::Resources::Load<TowerConfigurationObject>(path)) return record;
        if (!reported[index])
            engine::Log::Say("%.*s.json: not found under %s", static_cast<int>(path.size()), path.data(),
                             engine::Resources::AssetRoot().c_str());
    } catch (const engine::ContentError& error) {
        if (!reported[index]) engine::Log::Say("%s", error.what());
    }
    reported[index] = true;
    return nullptr;
}

EnemyParams Utilities::GetEnemyParams(EnemyType enemyType, int level) {
    return EnemyConfigurationObject::Find(enemyType).ParamsAtLevel(level);
}

}  // namespace Tindrel
