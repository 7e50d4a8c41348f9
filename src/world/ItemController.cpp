#include "src/world/ItemController.h"

#include <array>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/RoutineReserve.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "src/effects/EffectManager.h"
#include "src/model/EasyType.h"
#include "src/world/PassedCheck.h"
#include "src/world/TrackTank.h"
#include "src/world/WorldServices.h"

namespace Tindrel {

namespace {

constexpr engine::Vector3 kUp(0.f, 1.f, 0.f);

}  // namespace

ItemController::ItemController(const Authored& authored) : authored_(authored) {}

void ItemController::OnSetup() {
    rotatingSpeed = engine::Random::Range(authored_.minRotatingSpeed, authored_.maxRotatingSpeed);
    transform().SetLocalScale(engine::Vector3(0.f));
    StartCoroutine(CRGrowAndWatch());
    if (authored_.itemType == ItemType::COIN) StartCoroutine(CRMagnetPull());
}

void ItemController::ReserveRoutines(engine::RoutineReserve& reserve) {
    reserve.Add(CRGrowAndWatch(), 1);
    reserve.Add(CRMagnetPull(), 1);
}

engine::Routine ItemController::CRGrowAndWatch() {
    // Growing in: nothing is picked up yet.
    for (float t = 0.f; t < kGrowTime;) {
        t += engine::Time::deltaTime();
        transform().SetLocalScale(
            engine::Vector3(engine::Mathf::Clamp01(EasyType::EaseOutCubic(t / kGrowTime))));
        co_await engine::NextFrame();
    }
    while (sceneObject().activeInHierarchy()) {
        transform().SetRotation(engine::Mathf::AngleAxis(rotatingSpeed * engine::Time::deltaTime(), kUp) *
                                transform().rotation());
        if (TouchesPlayer()) {
            Collect();
            co_return;
        }
        if (PassedCheck::IsPassedByLivingPlayer(transform(), true)) {
            Recycle();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine ItemController::CRMagnetPull() {
    co_await engine::NextFrame();
    for (;;) {
        const TrackTank* player = WorldServices::Tank();
        if (player && player->IsActiveMagnetMode()) {
            engine::Vector3 apart = player->TankTransform().position() - transform().position();
            apart.y = 0.f;
            const float distance = glm::length(apart);
            if (distance > 0.f && distance <= kMagnetRange) break;
        }
        co_await engine::NextFrame();
    }
    // Once flying it keeps flying until picked up, unless the run stops.
    for (;;) {
        const TrackTank* player = WorldServices::Tank();
        if (!player || !WorldServices::IsRunPlaying()) co_return;
        const engine::Vector3 toward =
            engine::Mathf::Normalized(player->TankTransform().position() - transform().position());
        transform().SetPosition(transform().position() + toward * kFlySpeed * engine::Time::deltaTime());
        co_await engine::NextFrame();
    }
}

bool ItemController::TouchesPlayer() const {
    if (!authored_.meshRenderer) return false;
    const engine::Bounds bounds = authored_.meshRenderer->bounds();
    std::array<engine::Collider*, 1> touching{};
    return engine::Physics::OverlapBoxNonAlloc(bounds.center, bounds.extents, touching,
                                               transform().rotation(), authored_.playerLayerMask) > 0;
}

void ItemController::Collect() {
    ++collectedCount;
    EffectManager* effects = WorldServices::Effects();
    TrackTank* player = WorldServices::Tank();
    switch (authored_.itemType) {
        case ItemType::SHIELD:
            WorldServices::PlaySound(&SoundManager::EnableShieldMode);
            if (effects) effects->CreateCollectShieldItemEffect(transform().position());
            if (player) player->ActiveShieldMode();
            break;
        case ItemType::MAGNET:
            WorldServices::PlaySound(&SoundManager::EnableMagnetMode);
            if (effects) effects->CreateCollectMagnetItemEffect(transform().position());
            if (player) player->ActiveMagnetMode();
            break;
        case ItemType::COIN:
            WorldServices::PlaySound(&SoundManager::CollectCoinItem);
            WorldServices::AddCollectedCoins(1);
            if (effects && authored_.meshRenderer)
                effects->CreateCollectCoinItemEffect(authored_.meshRenderer->bounds().center);
            break;
    }
    Recycle();
}

void ItemController::Recycle() {
    if (transform().parent()) transform().SetParent(nullptr);
    sceneObject().SetActive(false);
}

}  // namespace Tindrel
