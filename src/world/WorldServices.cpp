#include "src/world/WorldServices.h"

#include "src/effects/EffectManager.h"
#include "src/services/CoinManager.h"
#include "src/services/ServicesManager.h"

namespace Tindrel {

namespace {

WorldServices::Run run;
TrackTank* (*tank)() = nullptr;
TrackPools* (*pools)() = nullptr;

}  // namespace

void WorldServices::PlaySound(SoundClip clip) {
    const ServicesManager* hub = ServicesManager::Instance();
    if (SoundManager* sound = hub ? hub->SoundManager() : nullptr) sound->PlaySound((sound->*clip)());
}

void WorldServices::AddCollectedCoins(int amount) {
    const ServicesManager* hub = ServicesManager::Instance();
    if (CoinManager* coins = hub ? hub->CoinManager() : nullptr) coins->AddCollectedCoins(amount);
}

EffectManager* WorldServices::Effects() { return EffectManager::Instance(); }

TrackTank* WorldServices::Tank() { return tank ? tank() : nullptr; }

TrackPools* WorldServices::Pools() { return pools ? pools() : nullptr; }

bool WorldServices::IsRunPlaying() { return run.isPlaying && run.isPlaying(); }

void WorldServices::CreateNextPlatform() {
    if (run.createNextPlatform) run.createNextPlatform();
}

const EnemyConfiguration* WorldServices::DrawEnemyConfiguration() {
    return run.drawEnemyConfiguration ? run.drawEnemyConfiguration() : nullptr;
}

const BoosterConfiguration* WorldServices::DrawBoosterConfiguration() {
    return run.drawBoosterConfiguration ? run.drawBoosterConfiguration() : nullptr;
}

void WorldServices::InstallRun(const Run& answers) { run = answers; }

void WorldServices::InstallTank(TrackTank* (*answer)()) { tank = answer; }

void WorldServices::InstallPools(TrackPools* (*answer)()) { pools = answer; }

}  // namespace Tindrel
