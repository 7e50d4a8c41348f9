#include "src/app/AppServices.h"

#include "src/combat/PlayerController.h"
#include "src/combat/PoolManager.h"
#include "src/effects/EffectManager.h"
#include "src/run/IngameManager.h"
#include "src/views/ViewManager.h"

namespace Tindrel {

IngameManager* AppServices::Run() { return IngameManager::Instance(); }

PlayerController* AppServices::Tank() { return PlayerController::Instance(); }

PoolManager* AppServices::Pools() { return PoolManager::Instance(); }

EffectManager* AppServices::Effects() { return EffectManager::Instance(); }

ViewManager* AppServices::Views() { return ViewManager::Instance.get(); }

}  // namespace Tindrel
