#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "src/model/EnumText.h"

namespace Tindrel {

// Identifier of a screen, passed to the view manager to show it.
// The numbers are stored and compared elsewhere, and the names are read from records: both are fixed.
enum class ViewType : int32_t {
    HOME_VIEW = 0,
    LEADERBOARD_VIEW = 1,
    DAILY_REWARD_VIEW = 2,
    LOADING_VIEW = 3,
    INGAME_VIEW = 4,
    REVIVE_VIEW = 5,
    ENDGAME_VIEW = 6,
    CHARACTER_VIEW = 7,
};

inline constexpr std::array<std::string_view, 8> kViewTypeNames{
    "HOME_VIEW",   "LEADERBOARD_VIEW", "DAILY_REWARD_VIEW", "LOADING_VIEW",
    "INGAME_VIEW", "REVIVE_VIEW",      "ENDGAME_VIEW",      "CHARACTER_VIEW"};
constexpr std::span<const std::string_view> EnumNames(ViewType) { return kViewTypeNames; }

}  // namespace Tindrel
