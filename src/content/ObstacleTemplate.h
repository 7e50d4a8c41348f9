#pragma once

#include <vector>

#include "engine/core/Template.h"
#include "src/model/PlatformType.h"
#include "src/world/ObstacleController.h"

namespace Tindrel {

// The obstacles of a theme: three looks, 1.5 to 2.5 across and 1 to 2.5 high, standing on y = 0
// around their origin, on layer Obstacle, solid through the convex hull of their shape. Each look's
// identifier is "<Theme>_Obstacle_<n>" ("Forest_Obstacle_0").
class ObstacleTemplate {
public:
    static constexpr int kLooksPerTheme = 3;

    ObstacleTemplate() = delete;

    static std::vector<engine::Template<ObstacleController>> Make(PlatformType theme);
};

}  // namespace Tindrel
