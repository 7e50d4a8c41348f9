#include "src/world/TowerBodyController.h"

#include "engine/core/RoutineReserve.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "src/effects/EffectManager.h"
#include "src/world/TrackTank.h"
#include "src/world/WorldServices.h"

namespace Tindrel {

namespace {

constexpr engine::Vector3 kUp(0.f, 1.f, 0.f);

}  // namespace

TowerBodyController::TowerBodyController(const Authored& authored) : authored_(authored) {}

void TowerBodyController::OnStack(engine::Transform& tower, const engine::Vector3& localPosition) {
    sceneObject().SetLayer(authored_.stackedLayer);
    if (authored_.rigidbody3D) {
        authored_.rigidbody3D->SetKinematic(true);
        authored_.rigidbody3D->SetVelocity(engine::Vector3(0.f));
        authored_.rigidbody3D->SetAngularVelocity(engine::Vector3(0.f));
    }
    transform().SetParent(&tower, false);
    transform().SetLocalPosition(localPosition);
    transform().SetLocalRotation(engine::Quaternion(1.f, 0.f, 0.f, 0.f));
    sceneObject().SetActive(true);
}

void TowerBodyController::OnExplode() {
    if (EffectManager* effects = WorldServices::Effects())
        effects->CreateTowerBodyExplodeEffect(transform().position());
    transform().SetParent(nullptr, true);
    if (!authored_.rigidbody3D) {
        Deactivate();
        return;
    }
    // Loose from here on: the tower, its bullets and the tank's search no longer see the block.
    sceneObject().SetLayer(authored_.looseLayer);
    engine::Vector3 away = transform().position();
    if (const TrackTank* player = WorldServices::Tank()) away -= player->TankTransform().position();
    away.y = 0.f;
    away = engine::Mathf::Normalized(engine::Mathf::Normalized(away) + kUp * 1.5f);
    authored_.rigidbody3D->SetKinematic(false);
    authored_.rigidbody3D->AddForce(away * kForceAmount, engine::ForceMode::Impulse);
    authored_.rigidbody3D->AddTorque(transform().right() * kTorqueAmount, engine::ForceMode::Impulse);
    StartCoroutine(CRFallAway());
}

void TowerBodyController::Deactivate() {
    transform().SetParent(nullptr, true);
    sceneObject().SetActive(false);
}

void TowerBodyController::MoveDown(int destroyerBody) { StartCoroutine(CRMoveDown(destroyerBody)); }

engine::Routine TowerBodyController::CRMoveDown(int destroyerBody) {
    co_await CRLower(transform(), destroyerBody);
}

void TowerBodyController::ReserveRoutines(engine::RoutineReserve& reserve) {
    // As with the tower's top, one lowering may still run when the next hit starts another.
    reserve.Add(CRMoveDown(0), 2);
    reserve.Add(CRLower(transform(), 0), 2);
    reserve.Add(CRFallAway(), 1);
}

engine::Routine TowerBodyController::CRLower(engine::Transform& trans, int destroyed) {
    const engine::Vector3 start = trans.localPosition();
    const engine::Vector3 end =
        start + engine::Vector3(0.f, -kBlockSpacing * static_cast<float>(destroyed), 0.f);
    for (float elapsed = 0.f; elapsed < kMoveDownTime;) {
        elapsed += engine::Time::deltaTime();
        trans.SetLocalPosition(engine::Mathf::Lerp(start, end, elapsed / kMoveDownTime));
        co_await engine::NextFrame();
    }
}

engine::Routine TowerBodyController::CRFallAway() {
    co_await engine::WaitForSeconds(kDebrisTime);
    Deactivate();
}

}  // namespace Tindrel
