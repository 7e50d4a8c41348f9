#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "src/model/EnumText.h"

namespace Tindrel {

// Theme of the platforms of a level. The finish platform finds its themed child by this name.
// The numbers are stored and compared elsewhere, and the names are read from records: both are fixed.
enum class PlatformType : int32_t {
    FOREST = 0,
    DESERT = 1,
    CEMETERY = 2,
    SNOWY = 3,
    SPRING = 4,
};

inline constexpr std::array<std::string_view, 5> kPlatformTypeNames{"FOREST", "DESERT", "CEMETERY", "SNOWY",
                                                                    "SPRING"};
constexpr std::span<const std::string_view> EnumNames(PlatformType) { return kPlatformTypeNames; }

}  // namespace Tindrel
