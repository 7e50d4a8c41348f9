#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "src/model/EnumText.h"

namespace Tindrel {

// State of the player's tank.
// The numbers are stored and compared elsewhere, and the names are read from records: both are fixed.
enum class PlayerState : int32_t {
    Player_Prepare = 0,
    Player_Living = 1,
    Player_Died = 2,
    Player_CompletedLevel = 3,
};

inline constexpr std::array<std::string_view, 4> kPlayerStateNames{"Player_Prepare", "Player_Living",
                                                                   "Player_Died", "Player_CompletedLevel"};
constexpr std::span<const std::string_view> EnumNames(PlayerState) { return kPlayerStateNames; }

}  // namespace Tindrel
