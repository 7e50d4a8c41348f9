#include "src/world/PassedCheck.h"

#include "engine/core/Transform.h"
#include "src/world/TrackTank.h"
#include "src/world/WorldServices.h"

namespace Tindrel {

bool PassedCheck::IsPassedByLivingPlayer(const engine::Transform& object, bool inclusive) {
    const TrackTank* player = WorldServices::Tank();
    if (!player || player->PlayerState() != PlayerState::Player_Living) return false;
    const float behind = player->TankTransform().position().z - object.position().z;
    return inclusive ? behind >= kPassedDistance : behind > kPassedDistance;
}

}  // namespace Tindrel
