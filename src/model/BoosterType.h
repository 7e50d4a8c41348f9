#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "src/model/EnumText.h"

namespace Tindrel {

// Which statistic of the tank a booster raises.
// The numbers are stored and compared elsewhere, and the names are read from records: both are fixed.
enum class BoosterType : int32_t {
    DAMAGE_BOOSTER = 0,
    HEALTH_BOOSTER = 1,
    RANGE_BOOSTER = 2,
    ACCURACY_BOOSTER = 3,
    FIRERATE_BOOSTER = 4,
};

inline constexpr std::array<std::string_view, 5> kBoosterTypeNames{
    "DAMAGE_BOOSTER", "HEALTH_BOOSTER", "RANGE_BOOSTER", "ACCURACY_BOOSTER", "FIRERATE_BOOSTER"};
constexpr std::span<const std::string_view> EnumNames(BoosterType) { return kBoosterTypeNames; }

}  // namespace Tindrel
