#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "src/model/EnumText.h"

namespace Tindrel {

// Easing curve of an animation's normalised time (see EasyType).
// The numbers are stored and compared elsewhere, and the names are read from records: both are fixed.
enum class LerpType : int32_t {
    Liner = 0,
    EaseInQuad = 1,
    EaseOutQuad = 2,
    EaseInOutQuad = 3,
    EaseInCubic = 4,
    EaseOutCubic = 5,
    EaseInOutCubic = 6,
    EaseInQuart = 7,
    EaseOutQuart = 8,
    EaseInOutQuart = 9,
    EaseInQuint = 10,
    EaseOutQuint = 11,
    EaseInOutQuint = 12,
    EaseInElastic = 13,
    EaseOutElastic = 14,
    EaseInOutElastic = 15,
};

inline constexpr std::array<std::string_view, 16> kLerpTypeNames{
    "Liner",          "EaseInQuad",    "EaseOutQuad",    "EaseInOutQuad",   "EaseInCubic", "EaseOutCubic",
    "EaseInOutCubic", "EaseInQuart",   "EaseOutQuart",   "EaseInOutQuart",  "EaseInQuint", "EaseOutQuint",
    "EaseInOutQuint", "EaseInElastic", "EaseOutElastic", "EaseInOutElastic"};
constexpr std::span<const std::string_view> EnumNames(LerpType) { return kLerpTypeNames; }

}  // namespace Tindrel
