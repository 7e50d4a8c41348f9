#include "src/world/PassedCheck.h"

#include "engine/core/Transform.h"
#include "src/combat/PlayerController.h"

namespace Tindrel {

bool PassedCheck::IsPassedByLivingPlayer(const engine::Transform& object, bool inclusive) {
    const PlayerController* player = PlayerController::Instance();
    if (!player || player->PlayerState() != PlayerState::Player_Living) return false;
    const float behind = player->transform().position().z - object.position().z;
    return inclusive ? behind >= kPassedDistance : behind > kPassedDistance;
}

}  // namespace Tindrel
