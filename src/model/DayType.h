#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "src/model/EnumText.h"

namespace Tindrel {

// Day of the daily-reward cycle. The day label is built from the digit after the underscore and read back
// from it. The numbers are stored and compared elsewhere, and the names are read from records: both are
// fixed.
enum class DayType : int32_t {
    DAY_1 = 0,
    DAY_2 = 1,
    DAY_3 = 2,
    DAY_4 = 3,
    DAY_5 = 4,
    DAY_6 = 5,
    DAY_7 = 6,
    DAY_8 = 7,
    DAY_9 = 8,
};

inline constexpr std::array<std::string_view, 9> kDayTypeNames{"DAY_1", "DAY_2", "DAY_3", "DAY_4", "DAY_5",
                                                               "DAY_6", "DAY_7", "DAY_8", "DAY_9"};
constexpr std::span<const std::string_view> EnumNames(DayType) { return kDayTypeNames; }

}  // namespace Tindrel
