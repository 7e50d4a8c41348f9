#include "src/world/PlatformController.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "src/world/ItemController.h"
#include "src/world/ObstacleController.h"
#include "src/world/PassedCheck.h"
#include "src/world/TowerController.h"
#include "src/world/TrackPools.h"
#include "src/world/WallController.h"
#include "src/world/WorldServices.h"

namespace Tindrel {

namespace {

constexpr float kColumnStep = 4.f;
constexpr float kRowStep = 3.5f;
constexpr engine::Vector3 kRight(1.f, 0.f, 0.f);

}  // namespace

PlatformController::PlatformController(const Authored& authored) : authored_(authored) {
    listObjectPos.reserve(kSlotCount);
    listUsedIndex.reserve(kSlotCount);
}

engine::Vector3 PlatformController::SlotOffset(int index) {
    // Index 0..2 is the centre column; after it each side pair of a column takes six slots.
    const int column = index < 3 ? 0 : (index - 3) / 6 + 1;
    const int inColumn = index < 3 ? index : (index - 3) % 6;
    const int row = index < 3 ? inColumn : inColumn / 2;
    const float side = index < 3 || inColumn % 2 == 0 ? 1.f : -1.f;
    static constexpr float kRows[3] = {0.f, kRowStep, -kRowStep};
    return engine::Vector3(side * kColumnStep * static_cast<float>(column), 0.f, kRows[row]);
}

void PlatformController::CreateWalls() {
    TrackPools* pools = WorldServices::Pools();
    if (!pools || !authored_.meshRenderer) return;
    const float halfWidth = authored_.meshRenderer->bounds().extents.x;
    const engine::Vector3 position = transform().position();
    if (WallController* left = pools->GetLeftWallController()) {
        left->transform().SetPosition(position - kRight * halfWidth);
        left->sceneObject().SetActive(true);
    }
    if (WallController* right = pools->GetRightWallController()) {
        right->transform().SetPosition(position + kRight * halfWidth);
        right->sceneObject().SetActive(true);
    }
}

engine::Vector3 PlatformController::PickFreeSlot() {
    int index = 0;
    do {
        index = engine::Random::Range(0, kSlotCount);
    } while (std::find(listUsedIndex.begin(), listUsedIndex.end(), index) != listUsedIndex.end());
    listUsedIndex.push_back(index);
    return listObjectPos[static_cast<size_t>(index)];
}

template <class Take>
auto PlatformController::PlaceAtFreeSlot(Take&& take) {
    // The slot is taken even when the pool has nothing, so every setup draws the same way.
    const engine::Vector3 position = PickFreeSlot();
    auto* pooled = take();
    if (!pooled) return pooled;
    pooled->transform().SetPosition(position);
    pooled->sceneObject().SetActive(true);
    return pooled;
}

void PlatformController::PlaceItem(ItemType itemType) {
    TrackPools* pools = WorldServices::Pools();
    const auto take = [&] { return pools ? pools->GetItemController(itemType) : nullptr; };
    if (ItemController* item = PlaceAtFreeSlot(take)) item->OnSetup();
}

void PlatformController::OnSetup(const PlatformParams& platformParams) {
    if (platformParams.IsFirstPlatform()) return;

    listObjectPos.clear();
    listUsedIndex.clear();
    const engine::Vector3 origin = transform().position();
    for (int i = 0; i < kSlotCount; ++i) listObjectPos.push_back(origin + SlotOffset(i));

    TrackPools* pools = WorldServices::Pools();

    // Every chance test draws its own number, in this order, whether or not the ones before passed.
    if (engine::Random::Chance(platformParams.TowerFrequency())) {
        const auto take = [&] { return pools ? pools->GetTowerController() : nullptr; };
        if (TowerController* tower = PlaceAtFreeSlot(take))
            tower->OnSetup(platformParams.TowerLevel(), platformParams.BoosterFrequency());
    }
    if (engine::Random::Chance(platformParams.EnemyFrequency())) {
        // The slot is taken even when no tank comes, as for every kind.
        const engine::Vector3 position = PickFreeSlot();
        const EnemyConfiguration* configuration = WorldServices::DrawEnemyConfiguration();
        // Facing back along the track, toward the oncoming tank.
        if (configuration && pools)
            pools->SpawnEnemy(*configuration, position, -transform().forward(), platformParams.EnemySpeed(),
                              platformParams.BoosterFrequency());
    }
    if (engine::Random::Chance(platformParams.ObstacleFrequency())) {
        const int n = std::min(FreeSlotCount(), platformParams.ObstacleAmountPerPlatform());
        const auto take = [&] {
            return pools ? pools->GetObstacleController(platformParams.PlatformType()) : nullptr;
        };
        for (int i = 0; i < n; ++i)
            if (ObstacleController* obstacle = PlaceAtFreeSlot(take)) obstacle->OnSetup();
    }
    const int freeForCoins = FreeSlotCount();
    if (engine::Random::Chance(platformParams.CoinItemFrequency())) {
        const int n = std::min(freeForCoins, platformParams.CoinItemAmount());
        for (int i = 0; i < n; ++i) PlaceItem(ItemType::COIN);
    }
    if (engine::Random::Chance(platformParams.MagnetItemFrequency()) && FreeSlotCount() > 0)
        PlaceItem(ItemType::MAGNET);
    if (engine::Random::Chance(platformParams.ShieldItemFrequency()) && FreeSlotCount() > 0)
        PlaceItem(ItemType::SHIELD);
}

void PlatformController::Update() {
    if (!PassedCheck::IsPassedByLivingPlayer(transform())) return;
    WorldServices::CreateNextPlatform();
    sceneObject().SetActive(false);
}

}  // namespace Tindrel
