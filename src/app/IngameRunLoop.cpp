#include "src/app/IngameRunLoop.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "src/app/RunReport.h"
#include "src/combat/EnemyController.h"
#include "src/combat/PlayerController.h"
#include "src/effects/EffectManager.h"
#include "src/run/IngameManager.h"
#include "src/services/CoinManager.h"
#include "src/services/ServicesManager.h"
#include "src/world/ItemController.h"
#include "src/world/PoolManager.h"
#include "src/world/TowerController.h"

namespace Tindrel {

namespace {

const char* Outcome(IngameState state) {
    switch (state) {
        case IngameState::Ingame_CompleteLevel:
            return "completed";
        case IngameState::Ingame_GameOver:
            return "failed";
        default:
            return "unfinished";
    }
}

// Pools only grow, so a pool's size at the end of a run is its peak in that run.
void TakePeaks(std::map<std::string, size_t>& peaks) {
    const auto take = [&peaks](const std::string& name, size_t size) {
        size_t& peak = peaks[name];
        peak = std::max(peak, size);
    };
    if (const PoolManager* pools = PoolManager::Instance())
        for (const auto& [name, size] : pools->PoolSizes()) take(std::string(name), size);
    if (const EffectManager* effects = EffectManager::Instance()) {
        take("listCollectCoinItemEffect", effects->ListCollectCoinItemEffect().size());
        take("listCollectMagnetItemEffect", effects->ListCollectMagnetItemEffect().size());
        take("listCollectShieldItemEffect", effects->ListCollectShieldItemEffect().size());
        take("listBulletExplodeEffect", effects->ListBulletExplodeEffect().size());
        take("listEnemyExplodeEffect", effects->ListEnemyExplodeEffect().size());
        take("listTowerBodyExplodeEffect", effects->ListTowerBodyExplodeEffect().size());
        take("listPlayerExplodeEffect", effects->ListPlayerExplodeEffect().size());
        take("listObstacleForceEffect", effects->ListObstacleForceEffect().size());
    }
}

}  // namespace

int IngameRunLoop::Play(engine::Engine& engine, const LaunchOptions& options, RunReport& report,
                        const volatile std::sig_atomic_t& stop) {
    IngameState ended = IngameState::Ingame_Playing;
    bool hasEnded = false;
    const auto handle = IngameManager::IngameStateChanged.Subscribe([&](IngameState state) {
        if (state == IngameState::Ingame_GameOver || state == IngameState::Ingame_CompleteLevel) {
            ended = state;
            hasEnded = true;
        }
    });

    std::string runs = "[";
    std::map<std::string, size_t> peaks;
    int total = 0;
    const auto outOfFrames = [&] { return stop || (options.frames && total >= *options.frames); };
    for (int run = 0; run < options.runs && !outOfFrames(); ++run) {
        if (run > 0 && !engine.LoadSceneImmediate("Ingame")) break;
        hasEnded = false;
        EnemyController::ResetDestroyedCount();
        TowerController::ResetDestroyedByFireCount();
        ItemController::ResetCollectedCount();
        int frames = 0;
        while (!hasEnded && frames < kMaxRunFrames && !outOfFrames()) {
            engine.Step(options.fixedDt);
            ++frames;
            ++total;
        }
        const IngameManager* manager = IngameManager::Instance();
        const ServicesManager* hub = ServicesManager::Instance();
        const CoinManager* coins = hub ? hub->CoinManager() : nullptr;
        const PlayerController* tank = PlayerController::Instance();
        char damage[32];
        std::snprintf(damage, sizeof damage, "%g", tank ? double(tank->DamageTaken()) : 0.0);
        runs += std::string(run ? ", " : "") +
                "{\"level\": " + std::to_string(manager ? manager->CurrentLevel() : 0) + ", \"outcome\": \"" +
                Outcome(hasEnded ? ended : IngameState::Ingame_Playing) +
                "\", \"frames\": " + std::to_string(frames) +
                ", \"platformsPlaced\": " + std::to_string(manager ? manager->PlatformParamsIndex() : 0) +
                ", \"coinsCollected\": " + std::to_string(coins ? coins->CollectedCoins() : 0) +
                ", \"shotsFired\": " + std::to_string(tank ? tank->ShotsFired() : 0) +
                ", \"enemiesDestroyed\": " + std::to_string(EnemyController::DestroyedCount()) +
                ", \"towersDestroyed\": " + std::to_string(TowerController::DestroyedByFireCount()) +
                ", \"damageTaken\": " + damage +
                ", \"boostersCollected\": " + std::to_string(tank ? tank->BoostersCollected() : 0) +
                ", \"itemsCollected\": " + std::to_string(ItemController::CollectedCount()) + "}";
        TakePeaks(peaks);
    }
    IngameManager::IngameStateChanged.Unsubscribe(handle);

    std::string pools = "{";
    for (const auto& [name, peak] : peaks)
        pools += std::string(pools.size() > 1 ? ", " : "") + "\"" + name + "\": " + std::to_string(peak);
    report.SetJson("runs", runs + "]");
    report.SetJson("pools", pools + "}");
    return total;
}

}  // namespace Tindrel
