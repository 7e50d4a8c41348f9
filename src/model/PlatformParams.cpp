#include "src/model/PlatformParams.h"

#include "src/model/LevelConfiguration.h"

namespace Tindrel {

void PlatformParams::SetChancesOf(const LevelConfiguration& level) {
    SetPlatformType(level.PlatformType());
    SetTowerFrequency(level.TowerFrequency());
    SetEnemyFrequency(level.EnemyFrequency());
    SetBoosterFrequency(level.BoosterFrequency());
    SetObstacleFrequency(level.ObstacleFrequency());
    SetCoinItemFrequency(level.CoinItemFrequency());
    SetMagnetItemFrequency(level.MagnetItemFrequency());
    SetShieldItemFrequency(level.ShieldItemFrequency());
}

}  // namespace Tindrel
