#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "src/model/EnumText.h"

namespace Tindrel {

// A network a rewarded advertisement may come from; OTHER_NETWORK never yields one.
// The numbers are stored and compared elsewhere, and the names are read from records: both are fixed.
enum class RewardedAdType : int32_t {
    OTHER_NETWORK = 0,
    AD_NETWORK = 1,
};

inline constexpr std::array<std::string_view, 2> kRewardedAdTypeNames{"OTHER_NETWORK", "AD_NETWORK"};
constexpr std::span<const std::string_view> EnumNames(RewardedAdType) { return kRewardedAdTypeNames; }

}  // namespace Tindrel
