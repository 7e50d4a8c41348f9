#pragma once

#include <utility>
#include <vector>

#include "engine/core/Template.h"
#include "src/model/PlatformType.h"

namespace Tindrel {

class PlatformController;
class ObstacleController;

// The platform template and the obstacle templates of one theme. Shapes live in code, so the
// content builders make these; they are never read from a file.
class PlatformTemplateConfiguration {
public:
    PlatformTemplateConfiguration() = default;
    PlatformTemplateConfiguration(
        Tindrel::PlatformType platformType, engine::Template<PlatformController> platformControllerTemplate,
        std::vector<engine::Template<ObstacleController>> obstacleControllerTemplates)
        : platformType(platformType),
          platformControllerTemplate(std::move(platformControllerTemplate)),
          obstacleControllerTemplates(std::move(obstacleControllerTemplates)) {}

    Tindrel::PlatformType PlatformType() const { return platformType; }
    const engine::Template<PlatformController>& PlatformControllerTemplate() const {
        return platformControllerTemplate;
    }
    const std::vector<engine::Template<ObstacleController>>& ObstacleControllerTemplates() const {
        return obstacleControllerTemplates;
    }

private:
    Tindrel::PlatformType platformType = Tindrel::PlatformType::FOREST;
    engine::Template<PlatformController> platformControllerTemplate;
    std::vector<engine::Template<ObstacleController>> obstacleControllerTemplates;
};

}  // namespace Tindrel
