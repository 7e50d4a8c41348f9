#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "src/model/EnumText.h"

namespace Tindrel {

// Strength of a tower. The name is the tower record's resource name ("TowerConfigs/LEVEL_1").
// The numbers are stored and compared elsewhere, and the names are read from records: both are fixed.
enum class TowerLevel : int32_t {
    LEVEL_1 = 0,
    LEVEL_2 = 1,
    LEVEL_3 = 2,
    LEVEL_4 = 3,
    LEVEL_5 = 4,
    LEVEL_6 = 5,
    LEVEL_7 = 6,
    LEVEL_8 = 7,
    LEVEL_9 = 8,
    LEVEL_10 = 9,
};

inline constexpr std::array<std::string_view, 10> kTowerLevelNames{"LEVEL_1", "LEVEL_2", "LEVEL_3", "LEVEL_4",
                                                                   "LEVEL_5", "LEVEL_6", "LEVEL_7", "LEVEL_8",
                                                                   "LEVEL_9", "LEVEL_10"};
constexpr std::span<const std::string_view> EnumNames(TowerLevel) { return kTowerLevelNames; }

}  // namespace Tindrel
