#pragma once

#include "src/model/PlatformType.h"
#include "src/model/TowerLevel.h"

namespace Tindrel {

class LevelConfiguration;

// The plan of one platform, rolled by the run manager when the run starts and read once by the
// platform when it is set up.
class PlatformParams {
public:
    // The first platforms of a run are left empty.
    bool IsFirstPlatform() const { return isFirstPlatform; }
    Tindrel::PlatformType PlatformType() const { return platformType; }
    float TowerFrequency() const { return towerFrequency; }
    Tindrel::TowerLevel TowerLevel() const { return towerLevel; }
    float EnemyFrequency() const { return enemyFrequency; }
    float EnemySpeed() const { return enemySpeed; }
    float BoosterFrequency() const { return boosterFrequency; }
    float ObstacleFrequency() const { return obstacleFrequency; }
    int ObstacleAmountPerPlatform() const { return obstacleAmountPerPlatform; }
    float CoinItemFrequency() const { return coinItemFrequency; }
    int CoinItemAmount() const { return coinItemAmount; }
    float MagnetItemFrequency() const { return magnetItemFrequency; }
    float ShieldItemFrequency() const { return shieldItemFrequency; }

    void SetFirstPlatfor(bool value) { isFirstPlatform = value; }
    void SetPlatformType(Tindrel::PlatformType value) { platformType = value; }
    void SetTowerFrequency(float value) { towerFrequency = value; }
    void SetTowerLevel(Tindrel::TowerLevel value) { towerLevel = value; }
    void SetEnemyFrequency(float value) { enemyFrequency = value; }
    void SetEnemySpeed(float value) { enemySpeed = value; }
    void SetBoosterFrequency(float value) { boosterFrequency = value; }
    void SetObstacleFrequency(float value) { obstacleFrequency = value; }
    void SetObstacleAmountPerPlatform(int value) { obstacleAmountPerPlatform = value; }
    void SetCoinItemFrequency(float value) { coinItemFrequency = value; }
    void SetCoinItemAmount(int value) { coinItemAmount = value; }
    void SetMagnetItemFrequency(float value) { magnetItemFrequency = value; }
    void SetShieldItemFrequency(float value) { shieldItemFrequency = value; }
    // The level's look and its chances of towers, enemies, boosters, obstacles and items.
    void SetChancesOf(const LevelConfiguration& level);

private:
    bool isFirstPlatform = false;
    Tindrel::PlatformType platformType = Tindrel::PlatformType::FOREST;
    float towerFrequency = 0.f;
    Tindrel::TowerLevel towerLevel = Tindrel::TowerLevel::LEVEL_1;
    float enemyFrequency = 0.f;
    float enemySpeed = 0.f;
    float boosterFrequency = 0.f;
    float obstacleFrequency = 0.f;
    int obstacleAmountPerPlatform = 0;
    float coinItemFrequency = 0.f;
    int coinItemAmount = 0;
    float magnetItemFrequency = 0.f;
    float shieldItemFrequency = 0.f;
};

}  // namespace Tindrel
