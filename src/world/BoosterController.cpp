#include "src/world/BoosterController.h"

#include <array>
#include <charconv>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "src/model/BoosterConfiguration.h"
#include "src/world/TrackPools.h"
#include "src/world/TrackTank.h"
#include "src/world/WorldServices.h"

namespace Tindrel {

BoosterController::BoosterController(const Authored& authored) : authored_(authored) {}

std::string BoosterController::AmountLabel(int amount) {
    char buffer[16];
    char* end = buffer;
    if (amount >= 0) *end++ = '+';
    end = std::to_chars(end, buffer + sizeof(buffer), amount).ptr;
    return std::string(buffer, end);
}

void BoosterController::OnSetup(int amount) {
    transform().SetPosition(transform().position() + engine::Vector3(0.f, kRaise, 0.f));
    boostAmount = amount;
    if (authored_.boostAmountText) authored_.boostAmountText->SetText(AmountLabel(amount));
    if (authored_.labelTrans) authored_.labelTrans->SetRotation(engine::Quaternion(1, 0, 0, 0));
}

void BoosterController::DropAt(const engine::Transform& where) {
    const BoosterConfiguration* configuration = WorldServices::DrawBoosterConfiguration();
    TrackPools* pools = WorldServices::Pools();
    if (!configuration || !pools) return;
    BoosterController* booster = pools->GetBoosterController(configuration->BoosterType());
    if (!booster) return;
    booster->transform().SetPositionAndRotation(where.position(), where.rotation());
    booster->sceneObject().SetActive(true);
    booster->OnSetup(
        engine::Random::Range(configuration->MinBoostUpAmount(), configuration->MaxBoostUpAmount()));
}

bool BoosterController::TouchesPlayer() const {
    std::array<engine::Collider*, 1> touching{};
    return engine::Physics::OverlapSphereNonAlloc(transform().position(), kPickUpRadius, touching,
                                                  authored_.playerLaerMask) > 0;
}

void BoosterController::Update() {
    TrackTank* player = WorldServices::Tank();
    // Picked up in every state of the tank, even while it waits for a revive.
    if (TouchesPlayer()) {
        WorldServices::PlaySound(&SoundManager::CollectBooster);
        if (player) player->HandleCollectBooster(authored_.boosterType, static_cast<float>(boostAmount));
        sceneObject().SetActive(false);
        return;
    }
    if (player && player->TankTransform().position().z - transform().position().z > kPassedDistance)
        sceneObject().SetActive(false);
}

}  // namespace Tindrel
