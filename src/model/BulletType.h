#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "src/model/EnumText.h"

namespace Tindrel {

// Who fired a bullet, and so whom it may damage.
// The numbers are stored and compared elsewhere, and the names are read from records: both are fixed.
enum class BulletType : int32_t {
    PLAYER_BULLET = 0,
    ENEMY_BULLET = 1,
};

inline constexpr std::array<std::string_view, 2> kBulletTypeNames{"PLAYER_BULLET", "ENEMY_BULLET"};
constexpr std::span<const std::string_view> EnumNames(BulletType) { return kBulletTypeNames; }

}  // namespace Tindrel
