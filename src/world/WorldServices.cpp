#include "src/world/WorldServices.h"

#include "src/effects/EffectManager.h"
#include "src/services/CoinManager.h"
#include "src/services/RunControl.h"
#include "src/services/ServiceLinks.h"

namespace Tindrel {

namespace {

WorldServices::Run run;
TrackTank* (*tank)() = nullptr;
TrackPools* (*pools)() = nullptr;

}  // namespace

void WorldServices::PlaySound(SoundClip clip) { ServiceLinks::PlaySound(clip); }

void WorldServices::AddCollectedCoins(int amount) {
    if (CoinManager* coins = ServiceLinks::Coins()) coins->AddCollectedCoins(amount);
}

EffectManager* WorldServices::Effects() { return EffectManager::Instance(); }

TrackTank* WorldServices::Tank() { return tank ? tank() : nullptr; }

TrackPools* WorldServices::Pools() { return pools ? pools() : nullptr; }

bool WorldServices::IsRunPlaying() {
    const RunControl* live = ServiceLinks::Run();
    return live && live->IngameState() == IngameState::Ingame_Playing;
}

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
