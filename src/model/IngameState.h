#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "src/model/EnumText.h"

namespace Tindrel {

// State of one run, owned by the run manager and published through its state-change event.
// The numbers are stored and compared elsewhere, and the names are read from records: both are fixed.
enum class IngameState : int32_t {
    Ingame_Playing = 0,
    Ingame_Revive = 1,
    Ingame_GameOver = 2,
    Ingame_CompleteLevel = 3,
};

inline constexpr std::array<std::string_view, 4> kIngameStateNames{"Ingame_Playing", "Ingame_Revive",
                                                                   "Ingame_GameOver", "Ingame_CompleteLevel"};
constexpr std::span<const std::string_view> EnumNames(IngameState) { return kIngameStateNames; }

}  // namespace Tindrel
