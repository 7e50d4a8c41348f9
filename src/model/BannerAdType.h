#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "src/model/EnumText.h"

namespace Tindrel {

// Which network supplies the banner; OTHER_NETWORK has no implementation and shows none.
// The numbers are stored and compared elsewhere, and the names are read from records: both are fixed.
enum class BannerAdType : int32_t {
    NONE = 0,
    AD_NETWORK = 1,
    OTHER_NETWORK = 2,
};

inline constexpr std::array<std::string_view, 3> kBannerAdTypeNames{"NONE", "AD_NETWORK", "OTHER_NETWORK"};
constexpr std::span<const std::string_view> EnumNames(BannerAdType) { return kBannerAdTypeNames; }

}  // namespace Tindrel
