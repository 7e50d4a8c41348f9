#include "src/world/ObstacleController.h"

#include <array>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "src/effects/EffectManager.h"
#include "src/world/PassedCheck.h"
#include "src/world/TrackTank.h"
#include "src/world/WorldServices.h"

namespace Tindrel {

namespace {

constexpr engine::Vector3 kUp(0.f, 1.f, 0.f);
constexpr engine::Vector3 kRight(1.f, 0.f, 0.f);

}  // namespace

ObstacleController::ObstacleController(Authored authored) : authored_(std::move(authored)) {}

void ObstacleController::OnSetup() {
    transform().SetRotation(
        engine::Mathf::Euler(0.f, static_cast<float>(engine::Random::Range(0, 360)), 0.f));
    if (authored_.rigidbody3D) authored_.rigidbody3D->SetKinematic(true);
    if (authored_.meshCollider) authored_.meshCollider->SetEnabled(true);
}

void ObstacleController::Update() {
    const TrackTank* player = WorldServices::Tank();
    if (!player || player->PlayerState() != PlayerState::Player_Living) return;

    if (authored_.meshCollider && authored_.rigidbody3D && authored_.rigidbody3D->isKinematic()) {
        const engine::Bounds bounds = authored_.meshCollider->bounds();
        std::array<engine::Collider*, 1> touching{};
        if (engine::Physics::OverlapBoxNonAlloc(bounds.center, bounds.extents, touching,
                                                transform().rotation(), authored_.shieldLayerMask) > 0)
            Explode();
    }
    if (PassedCheck::IsPassedByLivingPlayer(transform())) sceneObject().SetActive(false);
}

void ObstacleController::Explode() {
    WorldServices::PlaySound(&SoundManager::ObstacleExploded);
    const engine::Vector3 center = authored_.meshCollider->bounds().center;
    authored_.rigidbody3D->SetKinematic(false);
    // The tank can no longer crash into it.
    authored_.meshCollider->SetEnabled(false);
    if (EffectManager* effects = WorldServices::Effects())
        effects->CreateObstacleForceEffect(transform().position() + kUp * kEffectHeight);
    const engine::Vector3 away =
        engine::Mathf::Normalized(kUp * 3.f - WorldServices::Tank()->TankTransform().forward());
    authored_.rigidbody3D->AddForceAtPosition(away * kForceAmount, center, engine::ForceMode::Impulse);
    authored_.rigidbody3D->AddTorque(kRight * kTorqueAmount, engine::ForceMode::Impulse);
}

}  // namespace Tindrel
