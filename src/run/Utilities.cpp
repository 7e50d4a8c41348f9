#include "src/run/Utilities.h"

#include <cmath>
#include <limits>

#include "engine/prefs/SettingsStore.h"
#include "src/characters/CharacterConfigurationObject.h"
#include "src/run/PlayerPrefsKeys.h"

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

}  // namespace Tindrel
