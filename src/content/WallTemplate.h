#pragma once

#include <vector>

#include "engine/core/Template.h"
#include "src/model/PlatformType.h"
#include "src/world/WallController.h"

namespace Tindrel {

// The side walls of a theme: two looks for each side, 1 thick, 10 long (a platform's length) and
// 1.5 to 2.2 high, standing on y = 0 around their origin, on layer Wall. Each look's name is
// "<Theme>_<Side>_Wall_<n>" ("Forest_Left_Wall_0"); a right wall is its left twin turned to the track.
class WallTemplate {
public:
    static constexpr int kLooksPerSide = 2;
    static constexpr float kLength = 10.f;
    static constexpr float kThickness = 1.f;

    WallTemplate() = delete;

    static std::vector<engine::Template<WallController>> MakeLeft(PlatformType theme);
    static std::vector<engine::Template<WallController>> MakeRight(PlatformType theme);
};

}  // namespace Tindrel
