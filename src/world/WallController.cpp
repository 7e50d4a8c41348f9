#include "src/world/WallController.h"

#include "engine/core/SceneObject.h"
#include "src/world/PassedCheck.h"

namespace Tindrel {

void WallController::Update() {
    if (PassedCheck::IsPassedByLivingPlayer(transform())) sceneObject().SetActive(false);
}

}  // namespace Tindrel
