#include "src/combat/CameraController.h"

#include "engine/core/Random.h"
#include "engine/core/RoutineReserve.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "src/combat/CombatServices.h"
#include "src/combat/PlayerController.h"

namespace Tindrel {

namespace {

// A point inside the unit sphere, drawn from the game's seeded random source.
engine::Vector3 InsideUnitSphere() {
    for (;;) {
        const engine::Vector3 p(engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f),
                                engine::Random::Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

}  // namespace

CameraController::CameraController(const Authored& authored) : authored_(authored) {}

void CameraController::Awake() {
    if (CameraController* older = instance.get(); older && older != this)
        engine::SceneObject::Destroy(&older->sceneObject());
    instance = this;
}

void CameraController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void CameraController::Start() { TakeOffset(); }

void CameraController::TakeOffset() {
    const PlayerController* player = CombatServices::Tank();
    if (hasOffset || !player) return;
    offset = transform().position() - player->transform().position();
    hasOffset = true;
}

void CameraController::LateUpdate() {
    TakeOffset();
    const PlayerController* player = CombatServices::Tank();
    if (!player || !isFollowPlayer || player->PlayerState() != Tindrel::PlayerState::Player_Living) return;
    const engine::Vector3 current = transform().position();
    const engine::Vector3 tank = player->transform().position();
    const engine::Vector3 target(tank.x + offset.x, current.y, tank.z + offset.z);
    transform().SetPosition(engine::Mathf::SmoothDamp(current, target, velocity, authored_.smoothTime,
                                                      engine::Time::deltaTime()));
}

void CameraController::ReserveRoutines(engine::RoutineReserve& reserve) { reserve.Add(CRShake(), 1); }

engine::Routine CameraController::CRShake() {
    co_await engine::WaitForSeconds(kShakeDelay);
    if (!authored_.cameraTrans) co_return;
    const engine::Vector3 rest = authored_.cameraTrans->localPosition();
    for (float budget = authored_.shakeDuration; budget > 0.f;) {
        const engine::Vector3 r = InsideUnitSphere();
        authored_.cameraTrans->SetLocalPosition(engine::Vector3(
            rest.x + r.x * authored_.shakeAmount, rest.y + r.y * authored_.shakeAmount, rest.z));
        budget -= engine::Time::deltaTime() * authored_.decreaseFactor;
        co_await engine::NextFrame();
    }
    authored_.cameraTrans->SetLocalPosition(rest);
}

}  // namespace Tindrel
