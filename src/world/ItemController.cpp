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
#include "src/combat/PlayerController.h"
#include "src/effects/EffectManager.h"
#include "src/model/EasyType.h"
#include "src/run/IngameManager.h"
#include "src/services/CoinManager.h"
#include "src/services/ServicesManager.h"
#include "src/services/SoundManager.h"
#include "src/world/PassedCheck.h"

namespace Tindrel {

namespace {

constexpr engine::Vector3 kUp(0.f, 1.f, 0.f);

void PlaySound(const SoundManager::Clip& (SoundManager::*clip)() const) {
    ServicesManager* hub = ServicesManager::Instance();
    if (SoundManager* sound = hub ? hub->SoundManager() : nullptr) sound->PlaySound((sound->*clip)());
}

}  // namespace

ItemController::ItemController(const Authored& authored)
    : minRotatingSpeed(authored.minRotatingSpeed),
      maxRotatingSpeed(authored.maxRotatingSpeed),
      meshRenderer(authored.meshRenderer),
      itemType(authored.itemType),
      playerLayerMask(authored.playerLayerMask) {}

void ItemController::OnSetup() {
    rotatingSpeed = engine::Random::Range(minRotatingSpeed, maxRotatingSpeed);
    transform().SetLocalScale(engine::Vector3(0.f));
    StartCoroutine(CRGrowAndWatch());
    if (itemType == ItemType::COIN) StartCoroutine(CRMagnetPull());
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
        const PlayerController* player = PlayerController::Instance();
        if (player && player->IsActiveMagnetMode()) {
            engine::Vector3 apart = player->transform().position() - transform().position();
            apart.y = 0.f;
            const float distance = glm::length(apart);
            if (distance > 0.f && distance <= kMagnetRange) break;
        }
        co_await engine::NextFrame();
    }
    // Once flying it keeps flying until picked up, unless the run stops.
    for (;;) {
        const IngameManager* run = IngameManager::Instance();
        const PlayerController* player = PlayerController::Instance();
        if (!run || !player || run->IngameState() != IngameState::Ingame_Playing) co_return;
        const engine::Vector3 toward =
            engine::Mathf::Normalized(player->transform().position() - transform().position());
        transform().SetPosition(transform().position() + toward * kFlySpeed * engine::Time::deltaTime());
        co_await engine::NextFrame();
    }
}

bool ItemController::TouchesPlayer() const {
    if (!meshRenderer) return false;
    const engine::Bounds bounds = meshRenderer->bounds();
    std::array<engine::Collider*, 1> touching{};
    return engine::Physics::OverlapBoxNonAlloc(bounds.center, bounds.extents, touching,
                                               transform().rotation(), playerLayerMask) > 0;
}

void ItemController::Collect() {
    ++collectedCount;
    EffectManager* effects = EffectManager::Instance();
    PlayerController* player = PlayerController::Instance();
    switch (itemType) {
        case ItemType::SHIELD:
            PlaySound(&SoundManager::EnableShieldMode);
            if (effects) effects->CreateCollectShieldItemEffect(transform().position());
            if (player) player->ActiveShieldMode();
            break;
        case ItemType::MAGNET:
            PlaySound(&SoundManager::EnableMagnetMode);
            if (effects) effects->CreateCollectMagnetItemEffect(transform().position());
            if (player) player->ActiveMagnetMode();
            break;
        case ItemType::COIN:
            PlaySound(&SoundManager::CollectCoinItem);
            if (ServicesManager* hub = ServicesManager::Instance(); hub && hub->CoinManager())
                hub->CoinManager()->AddCollectedCoins(1);
            if (effects && meshRenderer) effects->CreateCollectCoinItemEffect(meshRenderer->bounds().center);
            break;
    }
    Recycle();
}

void ItemController::Recycle() {
    if (transform().parent()) transform().SetParent(nullptr);
    sceneObject().SetActive(false);
}

}  // namespace Tindrel
