#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "src/model/EnumText.h"

namespace Tindrel {

// Model of an enemy tank. The name is its record's resource name ("EnemyConfigs/Enemy_0"); the value picks
// its pool. The numbers are stored and compared elsewhere, and the names are read from records: both are
// fixed.
enum class EnemyType : int32_t {
    Enemy_0 = 0,
    Enemy_1 = 1,
    Enemy_2 = 2,
    Enemy_3 = 3,
    Enemy_4 = 4,
    Enemy_5 = 5,
    Enemy_6 = 6,
    Enemy_7 = 7,
    Enemy_8 = 8,
    Enemy_9 = 9,
};

inline constexpr std::array<std::string_view, 10> kEnemyTypeNames{"Enemy_0", "Enemy_1", "Enemy_2", "Enemy_3",
                                                                  "Enemy_4", "Enemy_5", "Enemy_6", "Enemy_7",
                                                                  "Enemy_8", "Enemy_9"};
constexpr std::span<const std::string_view> EnumNames(EnemyType) { return kEnemyTypeNames; }

}  // namespace Tindrel
