#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace Tindrel {

// The tank shapes the roster's designs are built from; each has its own head and body.
// The names are what the roster record writes.
enum class TankModel : int32_t {
    Scout = 0,
    Brawler = 1,
    Lancer = 2,
    Tortoise = 3,
    Hornet = 4,
};

inline constexpr std::array<std::string_view, 5> kTankModelNames{"Scout", "Brawler", "Lancer", "Tortoise",
                                                                 "Hornet"};
constexpr std::span<const std::string_view> EnumNames(TankModel) { return kTankModelNames; }

}  // namespace Tindrel
