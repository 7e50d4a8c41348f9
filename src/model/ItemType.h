#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "src/model/EnumText.h"

namespace Tindrel {

// Kind of a collectible lying on a platform.
// The numbers are stored and compared elsewhere, and the names are read from records: both are fixed.
enum class ItemType : int32_t {
    COIN = 0,
    MAGNET = 1,
    SHIELD = 2,
};

inline constexpr std::array<std::string_view, 3> kItemTypeNames{"COIN", "MAGNET", "SHIELD"};
constexpr std::span<const std::string_view> EnumNames(ItemType) { return kItemTypeNames; }

}  // namespace Tindrel
